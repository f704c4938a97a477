/*
 * Checks the conversions between frequency texts and whole hertz with tables of inputs and
 * expected results. The nine-character form is tried in both directions and with near misses, the
 * megahertz form for its fixed six decimals, and the list form for the reading it reports as well
 * as for the value. A failing row prints its own input, so it can be told from its neighbours.
 */
#include "mry/frequency_text.h"

#include <gtest/gtest.h>

namespace mry {
namespace {

TEST(FrequencyText, DisplayTextBothWays) {
  struct Case {
    const char* display;
    std::int64_t hertz;
  };
  const Case cases[] = {
      {" 0.000.00", 0},       {" 0.030.00", 30000},    {" 1.840.00", 1840000},
      {" 7.050.12", 7050120}, {"14.250.00", 14250000}, {"29.999.99", 29999990},
      {"10.000.00", 10000000},
  };
  for (const Case& c : cases) {
    // The same row is used both ways, so its hertz must be a multiple of 10: 7050129 would come
    // back as 7050120, which is why it is checked apart from the table.
    EXPECT_EQ(hertzOfDisplayText(c.display), c.hertz) << c.display;
    EXPECT_EQ(displayTextOf(c.hertz), c.display) << c.hertz;
  }
  // The units of hertz are not kept.
  EXPECT_EQ(displayTextOf(7050129), " 7.050.12");
}

TEST(FrequencyText, DisplayTextThatIsNotOne) {
  EXPECT_EQ(hertzOfDisplayText("         "), 0);  // a blank record
  EXPECT_EQ(hertzOfDisplayText("07.050.00"), 7050000);  // a zero where a blank belongs
  // The form allows one leading blank, so "  .050.00" with two is refused although nine blanks
  // read as 0. The eight- and ten-character texts show that the length must match exactly.
  for (const char* bad : {"", " 7.050.0", " 7.050.000", " 7,050.00", "x7.050.00", " 7.0a0.00",
                          "  .050.00", " 7.050 00", " 7.050.-1"}) {
    EXPECT_EQ(hertzOfDisplayText(bad), std::nullopt) << '"' << bad << '"';
  }
}

TEST(FrequencyText, MegahertzWithSixDecimals) {
  EXPECT_EQ(megahertzText(7050000), "7.050000");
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
    // The hertz count for finerThanHertz too: "7.0500001" must still give 7050000, the part down
    // to one hertz. In the unreadable rows the 0 only fills the field and is not compared.
    if (c.reading != FrequencyReading::unreadable) {
      EXPECT_EQ(parsed.hertz, c.hertz) << c.text;
    }
  }
}

}  // namespace
}  // namespace mry
