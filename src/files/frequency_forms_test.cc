/*
 * Checks the frequency conversions in both directions with tables of literal texts. Lenient
 * cutting is tested for keeping its width on short or odd input, strict reading for refusing the
 * same kind of input. The numeric shortcut displayedHertz is held to the result of formatting and
 * reading back, so a change to either path shows up as a mismatch.
 */
#include "files/frequency_forms.h"

#include <gtest/gtest.h>

#include <string>

namespace files {
namespace {

struct FormatCase {
  std::string text;
  long p;
  std::string display;
};

TEST(FrequencyFormsTest, FormatsTheDisplayFormAtAPosition) {
  // The position picks the digits: in the memory reply, characters 10 and 11 are "14", 12 to 14
  // are "250" and 15 and 16 are "00". "FA0000705" ends at character 9, so the kilohertz piece is
  // "05" and a blank.
  const FormatCase cases[] = {
      {"FA00007050120;", 6, " 7.050.12"},
      {"FB00014250000;", 6, "14.250.00"},
      {"MR 005000142500002"
       "00000;",
       10, "14.250.00"},
      {"00007050000", 4, " 7.050.00"},
      {"00010000000", 4, "10.000.00"},  // only the leading zero becomes a space
      // Short or empty replies leave blanks where characters are missing.
      {"FA0000705", 6, " 7.05 .  "},
      {"", 6, "  .   .  "},
      {"FA00007050120;", 40, "  .   .  "},
  };
  for (const FormatCase& c : cases) {
    EXPECT_EQ(formatFrequencyText(c.text, c.p), c.display) << c.text << " at " << c.p;
  }
  // Only the width is asserted for a position before the text and bytes that are not digits.
  EXPECT_EQ(formatFrequencyText("\x01\xff", -3).size(), 9u);
}

TEST(FrequencyFormsTest, DisplayToWireForm) {
  const std::pair<std::string, std::string> cases[] = {
      {"14.250.00", "00014250000"},
      {" 7.050.00", "00007050000"},
      {"29.999.99", "00029999990"},
      {" 1.800.00", "00001800000"},
  };
  for (const auto& [display, wire] : cases) EXPECT_EQ(displayToWireFrequency(display), wire);
  // "14" is first filled to nine characters, so the kilohertz and the hundreds and tens come out
  // as five blanks between "00014" and the closing "0".
  EXPECT_EQ(displayToWireFrequency("14"), "00014     0");
  EXPECT_EQ(displayToWireFrequency("").size(), 11u);
}

TEST(FrequencyFormsTest, StrictReadingAndHertzBothWays) {
  struct Case {
    const char* display;
    std::int64_t hertz;
  };
  const Case cases[] = {
      {" 0.000.00", 0},        {" 0.030.00", 30000},    {" 1.840.00", 1840000},
      {" 7.050.12", 7050120},  {"14.250.00", 14250000}, {"29.999.99", 29999990},
      {"10.000.00", 10000000},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(strictHertzOfDisplay(c.display), c.hertz) << c.display;
    EXPECT_EQ(displayFormOf(c.hertz), c.display) << c.hertz;
  }
  // The units of hertz are not kept.
  EXPECT_EQ(displayFormOf(7050129), " 7.050.12");
}

TEST(FrequencyFormsTest, DisplayedHertzIsWhatTheDisplayFormReadsBackAs) {
  // The values straddle both losses: 7050129 loses its units, 100000000 wraps to 0, and 123456789
  // comes back as 23456780. The last one fills all eleven wire digits.
  for (std::int64_t hz :
       {0LL, 9LL, 7050129LL, 29999999LL, 99999999LL, 100000000LL, 123456789LL, 99999999999LL}) {
    EXPECT_EQ(displayedHertz(hz), strictHertzOfDisplay(displayFormOf(hz))) << hz;
  }
  EXPECT_EQ(displayedHertz(14275007), 14275000);
}

TEST(FrequencyFormsTest, StrictReadingRefusesWhatTheLenientOneCuts) {
  EXPECT_EQ(strictHertzOfDisplay("         "), 0);        // a blank record
  EXPECT_EQ(strictHertzOfDisplay("07.050.00"), 7050000);  // a zero where a blank belongs
  // Each text breaks one rule of the strict form, such as a wrong length, a comma for a point, or
  // a blank second megahertz character. "-1" matters because a number parser might accept the
  // sign.
  for (const char* bad : {"", " 7.050.0", " 7.050.000", " 7,050.00", "x7.050.00", " 7.0a0.00",
                          "  .050.00", " 7.050 00", " 7.050.-1"}) {
    EXPECT_EQ(strictHertzOfDisplay(bad), std::nullopt) << '"' << bad << '"';
    EXPECT_EQ(displayToWireFrequency(bad).size(), 11u)
        << '"' << bad << '"';  // cut whatever it holds
  }
}

}  // namespace
}  // namespace files
