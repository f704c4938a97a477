/*
 * Pins the log text exactly, from escaping alone to whole lines with their padding.
 */
#include "platform/wire_log_format.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

using namespace std::chrono_literals;

TEST(WireLogFormat, BytesOutsidePrintableAsciiAndTheBackslashAreEscaped) {
  struct Case {
    std::string bytes, shown;
  };
  // The explicit length of 6 keeps the leading NUL, which would otherwise end the string at once.
  const Case cases[] = {
      {"FA00014250000;", "FA00014250000;"},
      {"a\\b", "a\\\\b"},
      {std::string("\0\r\n\x7f\xff ", 6), "\\x00\\x0d\\x0a\\x7f\\xff "},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(escapeBytes(c.bytes), c.shown) << c.shown;
}

TEST(WireLogFormat, ALineIsTimeDirectionPaddedToThreeAndBytes) {
  EXPECT_EQ(wireLogLine(Micros(1234567), "out", "IF;"), "   1.234567 out IF;");
  EXPECT_EQ(wireLogLine(Micros(0), "in", "fa;"), "   0.000000 in  fa;");
  // Five digits of seconds outgrow the four-wide field, so the line becomes one character longer
  // and nothing is cut.
  EXPECT_EQ(wireLogLine(12345s + Micros(5), "in", "\r"), "12345.000005 in  \\x0d");
}

}  // namespace
}  // namespace platform
