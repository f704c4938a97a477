/*
 * Checks FullScreen's minimum size, its clipping at the edges and its generation counter; sizes
 * are given as rows, then columns.
 */
#include "platform/full_screen.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

TEST(FullScreen, TakesTheSizeGivenButNeverLessThan80By25) {
  struct Case {
    ScreenSize asked, got;
  };
  // Each side is raised on its own: 30 x 60 becomes 30 x 80 and keeps its rows.
  const Case cases[] = {
      {{25, 80}, {25, 80}},
      {{50, 132}, {50, 132}},
      {{10, 40}, {25, 80}},
      {{30, 60}, {30, 80}},
  };
  for (const Case& c : cases) {
    FullScreen s;
    s.resize(c.asked);
    EXPECT_EQ(s.size(), c.got) << c.asked.rows << " x " << c.asked.columns;
    EXPECT_EQ(s.rowText(c.got.rows).size(), static_cast<std::size_t>(c.got.columns));
    EXPECT_EQ(s.rowText(c.got.rows + 1), "");
  }
}

TEST(FullScreen, WritesInOneColourAndLeavesOutWhatDoesNotFit) {
  FullScreen s;
  s.resize({30, 100});
  // Columns 98 to 100 take a, b and c, and the d is dropped, not carried to another row.
  // substr(97) below counts from 0 and so starts at column 98.
  s.put(30, 98, "abcd", 0x1E);
  EXPECT_EQ(s.cell(30, 98), (Cell{'a', 0x1E}));
  EXPECT_EQ(s.cell(30, 100).ch, 'c');
  EXPECT_EQ(s.rowText(30).substr(97), "abc");
  s.put(31, 1, "x", 0x07);  // off the screen
  s.put(0, 1, "x", 0x07);
  EXPECT_EQ(s.cell(1, 1).ch, ' ');
}

TEST(FullScreen, AResizeBlanksAndEveryChangeIsSeen) {
  FullScreen s;
  auto before = s.generation();
  s.put(1, 1, "x", 0x07);
  EXPECT_GT(s.generation(), before);
  before = s.generation();
  s.put(1, 1, "x", 0x07);  // the same again
  EXPECT_EQ(s.generation(), before);
  s.resize({40, 120});
  EXPECT_GT(s.generation(), before);
  EXPECT_EQ(s.cell(1, 1).ch, ' ');
}

}  // namespace
}  // namespace platform
