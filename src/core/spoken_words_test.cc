/*
 * Checks the spoken phrases against exact strings, with cases chosen around padding, signs, list
 * joins and dropped characters.
 */
#include "core/spoken_words.h"

#include <gtest/gtest.h>

namespace core {
namespace {

// 7050120 and 30000 need leading zeros in the fraction; 14250000 and 0 show the stripping stop at
// three decimals.
TEST(SpokenWords, FrequenciesKeepThreeDecimalsAndOnlyTheLowerDigitsThatCount) {
  struct Case {
    std::int64_t hertz;
    const char* words;
  } cases[] = {
      {14250000, "14.250 MHz"}, {14250100, "14.2501 MHz"}, {7050120, "7.05012 MHz"},
      {7000000, "7.000 MHz"},   {30000, "0.030 MHz"},      {29999990, "29.99999 MHz"},
      {3500010, "3.50001 MHz"}, {0, "0.000 MHz"},
  };
  for (const Case& c : cases) EXPECT_EQ(spokenFrequency(c.hertz), c.words) << c.hertz;
}

TEST(SpokenWords, OffsetsInKilohertzWithTheirSign) {
  EXPECT_EQ(spokenOffset(1200), "plus 1.20 kHz");
  // 50 Hz is 5 hundredths, so the zero before the 5 comes from padding.
  EXPECT_EQ(spokenOffset(-50), "minus 0.05 kHz");
  EXPECT_EQ(spokenOffset(9990), "plus 9.99 kHz");
  EXPECT_EQ(spokenOffset(0), "0.00 kHz");
}

TEST(SpokenWords, ChoicesReadAsAList) {
  const std::string modes[] = {"LSB", "USB", "CW", "FM", "AM", "FSK", "Q"};
  EXPECT_EQ(spokenChoices(modes, 7), "LSB, USB, CW, FM, AM, FSK, or Q");
  EXPECT_EQ(spokenChoices(modes, 1), "LSB");
  // The comma stays before "or" even with two choices.
  EXPECT_EQ(spokenChoices(modes, 2), "LSB, or USB");
}

TEST(SpokenWords, ScreenTextLosesItsBoxesAndPadding) {
  EXPECT_EQ(plainWords("\xBA  Press [ESC] to   pause \xBA "), "Press [ESC] to pause");
  // With no character kept, no blank ever falls due, so the result is empty.
  EXPECT_EQ(plainWords("\xC4\xC4\xC4"), "");
}

}  // namespace
}  // namespace core
