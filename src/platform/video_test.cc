/*
 * Checks the text screen through its public calls: where printing wraps and stops, how the two
 * pages stay apart, and when the change counter moves. The counter tests compare values before and
 * after a call, never absolute ones.
 */
#include "platform/video.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

TEST(Video, PrintWritesInTheCurrentColourAndMovesOn) {
  Video v;
  v.setColour(14, 1);
  v.locate(3, 79);
  v.print("abc");
  EXPECT_EQ(v.cell(0, 3, 79), (Cell{'a', 0x1E}));
  EXPECT_EQ(v.cell(0, 3, 80).ch, 'b');
  EXPECT_EQ(v.cell(0, 4, 1).ch, 'c');  // wrapped to the next row
  EXPECT_EQ(v.cursorRow(), 4);
  EXPECT_EQ(v.cursorColumn(), 2);
}

TEST(Video, NothingIsWrittenPastTheLastCell) {
  Video v;
  v.locate(25, 79);
  v.print("xyz");
  EXPECT_EQ(v.cell(0, 25, 79).ch, 'x');
  EXPECT_EQ(v.cell(0, 25, 80).ch, 'y');
  // The "z" must be dropped, not wrapped round to the top of the page.
  EXPECT_EQ(v.cell(0, 1, 1).ch, ' ');
}

TEST(Video, DrawingOnTheHiddenPageLeavesTheShownOneAlone) {
  Video v;
  v.locate(1, 1);
  v.print("old");
  v.copyPage(0, 1);
  v.setDrawPage(1);
  // The cursor belongs to no page: it still stands after "old", so it has to be sent home before
  // the hidden page is drawn on.
  v.locate(1, 1);
  v.print("new");
  EXPECT_EQ(v.rowText(0, 1).substr(0, 3), "old");
  EXPECT_EQ(v.shown()[0][0].ch, 'o');
  v.copyPage(1, 0);
  EXPECT_EQ(v.rowText(0, 1).substr(0, 3), "new");
}

TEST(Video, ClearFillsWithBlanksInTheCurrentColourAndHomesTheCursor) {
  Video v;
  v.locate(5, 5);
  v.print("x");
  v.setColour(7, 4);
  v.clear();
  // Blanks carry the colour too: 7 on 4 is 0x47.
  EXPECT_EQ(v.cell(0, 5, 5), (Cell{' ', 0x47}));
  EXPECT_EQ(v.cursorRow(), 1);
  EXPECT_EQ(v.cursorColumn(), 1);
}

TEST(Video, GenerationMovesOnlyForChangesToTheShownPage) {
  Video v;
  v.setDrawPage(1);
  auto before = v.generation();
  v.copyPage(0, 1);
  EXPECT_EQ(v.generation(), before);
  v.setShownPage(1);
  EXPECT_GT(v.generation(), before);
}

// The main loop puts the cursor back after every pass, once for each byte the radio
// sends: only a real move may make the terminal compare and redraw the page.
TEST(Video, TheCursorPutWhereItIsIsNoChange) {
  Video v;
  v.locate(4, 10);
  v.showCursor(true);
  struct Case {
    const char* what;
    int row, column;
    bool visible;
    bool changes;
  };
  // Each case starts from where the one before left the cursor, so their order is part of the
  // test.
  const Case cases[] = {
      {"the same place, still shown", 4, 10, true, false},
      {"another column", 4, 11, true, true},
      {"another row", 5, 11, true, true},
      {"hidden", 5, 11, false, true},
      {"still hidden", 5, 11, false, false},
  };
  for (const Case& c : cases) {
    auto before = v.generation();
    v.locate(c.row, c.column);
    v.showCursor(c.visible);
    EXPECT_EQ(v.generation() != before, c.changes) << c.what;
  }
  // This lands on (25, 80); asking for (99, 99) again then resolves to the same cell and must not
  // count.
  v.locate(99, 99);
  auto clamped = v.generation();
  v.locate(99, 99);
  EXPECT_EQ(v.generation(), clamped) << "a place past the edge, again";
}

TEST(Video, PositionsOutsideTheScreenAreClamped) {
  Video v;
  v.locate(0, 99);
  EXPECT_EQ(v.cursorRow(), 1);
  EXPECT_EQ(v.cursorColumn(), 80);
  EXPECT_EQ(v.cell(0, 26, 1), Cell{});
}

}  // namespace
}  // namespace platform
