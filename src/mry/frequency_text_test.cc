/*
 * Pins down both directions of the frequency conversion: hertz to six-decimal megahertz, and list
 * text to hertz with its reading. The parser's cases are a table covering units, blanks, stray
 * zeros, excess decimals and refused forms.
 */
#include "mry/frequency_text.h"

#include <gtest/gtest.h>

namespace mry {
namespace {

TEST(FrequencyText, MegahertzWithSixDecimals) {
  EXPECT_EQ(megahertzText(7050000), "7.050000");
  // Below one megahertz the whole part is "0" and the fraction needs a leading zero.
  EXPECT_EQ(megahertzText(30000), "0.030000");
  EXPECT_EQ(megahertzText(29999990), "29.999990");
  EXPECT_EQ(megahertzText(5330500), "5.330500");
}

TEST(FrequencyText, ListFrequencies) {
  struct Case {
    const char* text;
    FrequencyReading reading;
    std::int64_t hertz;
  };
  // The two units differ in how many decimals reach one hertz: "7.0500001" has a seventh for
  // megahertz, "7050.0001 kHz" a fourth for kilohertz, and both are cut to 7050000. A comma or a
  // sign makes the text unreadable.
  const Case cases[] = {
      {"7.050000", FrequencyReading::ok, 7050000},
      {"7.05", FrequencyReading::ok, 7050000},
      {"  14.2  ", FrequencyReading::ok, 14200000},
      {"14", FrequencyReading::ok, 14000000},
      {"14.", FrequencyReading::ok, 14000000},
      {".5", FrequencyReading::ok, 500000},
      {"007.050000", FrequencyReading::ok, 7050000},
      {"7.0500000000", FrequencyReading::ok, 7050000},  // zeros past the hertz are exact
      {"7.05 MHz", FrequencyReading::ok, 7050000},
      {"7.05mhz", FrequencyReading::ok, 7050000},
      {"7050 kHz", FrequencyReading::ok, 7050000},
      {"7050.12kHz", FrequencyReading::ok, 7050120},
      {"", FrequencyReading::ok, 0},
      {"0", FrequencyReading::ok, 0},
      {"0.000000", FrequencyReading::ok, 0},
      {"7.0500001", FrequencyReading::finerThanHertz, 7050000},
      {"7050.0001 kHz", FrequencyReading::finerThanHertz, 7050000},
      {"7,05", FrequencyReading::unreadable, 0},
      {"-7.05", FrequencyReading::unreadable, 0},
      {"+7.05", FrequencyReading::unreadable, 0},
      {"7.05.00", FrequencyReading::unreadable, 0},
      {"7 05", FrequencyReading::unreadable, 0},
      {".", FrequencyReading::unreadable, 0},
      {"MHz", FrequencyReading::unreadable, 0},
      {"abc", FrequencyReading::unreadable, 0},
      {"1e6", FrequencyReading::unreadable, 0},
      {"99999999999999999999999", FrequencyReading::unreadable, 0},
  };
  for (const Case& c : cases) {
    ParsedFrequency parsed = parseListFrequency(c.text);
    EXPECT_EQ(parsed.reading, c.reading) << '"' << c.text << '"';
    // For unreadable texts the hertz are not compared, so the zeros in those cases are mere
    // fillers.
    if (c.reading != FrequencyReading::unreadable) {
      EXPECT_EQ(parsed.hertz, c.hertz) << c.text;
    }
  }
}

}  // namespace
}  // namespace mry
