/*
 * Checks the fixed 16-column text of a source line, the value kept behind it and the offset that
 * makes a shifted line. Frequencies pass through showHertz before they are shifted, so the sums
 * start from what the display can show.
 */
#include "core/status_book.h"

#include <gtest/gtest.h>

namespace core {
namespace {

TEST(SourceLineText, EachPartBlankUntilFilled) {
  const struct {
    SourceLine line;
    const char* text;
  } cases[] = {
      {{0, {}, {}, {}}, "              VA"},      {{1, 7050000, 1, {}}, " 7.050.00 LSB VB"},
      {{2, {}, {}, {}}, "                "},      {{2, 1840000, 1, 0}, " 1.840.00 LSB 00"},
      {{2, 14275000, 0, 39}, "14.275.00     39"},  // a channel that holds no mode
      {{0, 14250000, 8, {}}, "14.250.00     VA"},  // a mode the table does not name
  };
  for (const auto& c : cases) EXPECT_EQ(sourceLineText(c.line), c.text) << c.text;
}

TEST(SourceLine, KeepsWhatItShows) {
  SourceLine line{0, {}, {}, {}};
  // The display ends at tens of hertz, so the odd 7 Hz are dropped from the stored value too.
  line.showHertz(14275007);
  EXPECT_EQ(line.hertz, 14275000);
  EXPECT_EQ(line.shownMode(), 0);
  line.mode = 8;
  EXPECT_EQ(line.shownMode(), 0);  // shown as blanks, read as none
  line.mode = 6;
  EXPECT_EQ(line.shownMode(), 6);
}

// A carry may widen the number: 9999900 + 120 = 10000020 Hz, which fills the leading blank as
// 10.000.02. Mode and source tag stay.
TEST(ShiftedLine, MovesTheFrequencyBySignedOffsetAndKeepsTheRest) {
  const struct {
    std::int64_t hz;
    int offset;
    const char* text;
  } cases[] = {
      {14250000, -500, "14.249.50 USB VA"}, {7050000, 120, " 7.050.12 USB VA"},
      {14000000, -10, "13.999.99 USB VA"},  {9999900, 120, "10.000.02 USB VA"},
      {21300000, 9990, "21.309.99 USB VA"}, {14250000, 0, "14.250.00 USB VA"},
  };
  for (const auto& c : cases) {
    SourceLine line{0, {}, 2, {}};
    line.showHertz(c.hz);
    EXPECT_EQ(sourceLineText(shiftedLine(line, c.offset)), c.text) << c.hz << " " << c.offset;
  }
  // The offset of nothing is no frequency.
  EXPECT_EQ(sourceLineText(shiftedLine({1, {}, 2, {}}, 120)), "          USB VB");
}

}  // namespace
}  // namespace core
