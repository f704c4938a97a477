/*
 * Checks the mode table in both directions. Digits outside it must show as blanks, and names that
 * begin no entry must give "0". The normalised digit is compared with the digit read back from the
 * shown name, which ties the three functions together.
 */
#include "files/mode_table.h"

#include <gtest/gtest.h>

#include <string>

namespace files {
namespace {

TEST(ModeTableTest, NamesOfTheSevenDigitsAndBack) {
  const std::string names[] = {"   ", "LSB", "USB", "CW ", "FM ", "AM ", "FSK"};
  for (int digit = 0; digit < 7; ++digit) {
    EXPECT_EQ(modeNameOf(digit), names[digit]);
    EXPECT_EQ(modeDigitOf(names[digit]), std::to_string(digit));
  }
}

TEST(ModeTableTest, DigitsOutsideTheTableNameNoMode) {
  for (int digit : {-1, 7, 9, 100}) EXPECT_EQ(modeNameOf(digit), "   ") << digit;
}

TEST(ModeTableTest, NamedDigitIsTheDigitOfTheNameShown) {
  for (int digit : {-1, 0, 1, 4, 6, 7, 9})
    EXPECT_EQ(std::to_string(namedModeDigit(digit)), modeDigitOf(modeNameOf(digit))) << digit;
}

TEST(ModeTableTest, DigitOfANameMatchesTheBeginningOfAnEntry) {
  // "SB" and "W F" do occur in the packed table text, inside an entry and across two, so they
  // would expose a plain search of the whole text.
  const std::pair<std::string, std::string> cases[] = {
      {"CW", "3"},
      {"FM", "4"},
      {"F", "4"},
      {"FS", "6"},
      // Not the beginning of any entry: the empty mode.
      {"XYZ", "0"},
      {"usb", "0"},
      {"SB", "0"},
      {"W F", "0"},
      {"USBX", "0"},
      {"", "0"},
  };
  for (const auto& [name, digit] : cases) EXPECT_EQ(modeDigitOf(name), digit) << name;
}

}  // namespace
}  // namespace files
