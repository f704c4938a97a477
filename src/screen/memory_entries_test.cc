/*
 * Checks where entries land, which text they show and which one is highlighted, by reading
 * characters and attributes back from the page. With foreground 7 on background 1 the attributes
 * are 0x17 for normal, 0x71 for reversed and 0x1F for bright. Entry texts begin with their
 * two-digit number, so a text in the wrong row is noticed.
 */
#include "screen/memory_entries.h"

#include <gtest/gtest.h>

#include "screen/drawing.h"
#include "screen/screen_test_util.h"

namespace screen {
namespace {

using namespace screen::testing;

struct PlaceCase {
  DisplayMode mode;
  Side side;
  int n;
  Position expected;
};

TEST(memoryEntryPlace, ByModeAndSide) {
  constexpr DisplayMode kOp = DisplayMode::Operating, kFiles = DisplayMode::MemoryFiles;
  constexpr Side kCur = Side::Current, kRes = Side::Reserve;
  // 19 and 20 matter most, as the column changes between them. Side makes no difference on the
  // operating screen, so Reserve 19 expects column 45 there.
  const PlaceCase cases[] = {
      {kOp, kCur, 0, {4, 45}},     {kOp, kCur, 19, {23, 45}},    {kOp, kCur, 20, {4, 63}},
      {kOp, kCur, 39, {23, 63}},   {kOp, kRes, 19, {23, 45}},    {kFiles, kCur, 0, {4, 17}},
      {kFiles, kCur, 20, {4, 33}}, {kFiles, kCur, 39, {23, 33}}, {kFiles, kRes, 19, {23, 49}},
      {kFiles, kRes, 20, {4, 65}},
  };
  for (const PlaceCase& c : cases)
    EXPECT_EQ(memoryEntryPlace(c.mode, c.side, c.n), c.expected)
        << "mode " << static_cast<int>(c.mode) << " side " << static_cast<int>(c.side) << " n "
        << c.n;
}

class MemoryEntries : public ::testing::Test {
 protected:
  // Called from the test body, once the two sets exist, because the state only keeps pointers to
  // them.
  void use(bool reverseStyle) {
    s = makeState(reverseStyle, 7, 1);
    s.currentSet = &current;
    s.reserveSet = &reserve;
  }
  platform::Video v;
  ScreenState s;
  MemoryEntryTexts current = makeSet('c');
  MemoryEntryTexts reserve = makeSet('r');
};

TEST_F(MemoryEntries, TableShowsFullTextsAndHighlightsChannel) {
  use(true);
  // Entry 25 is in the second block: row 25 - 16 = 9, column 63.
  s.memoryChannel = 25;
  bool stopped = false;
  s.stopTimer = [&] { stopped = true; };
  drawMemoryTable(v, s);
  EXPECT_TRUE(stopped);
  EXPECT_EQ(textAt(v, 23, 45, 61), "19ccccccccccccccc");
  EXPECT_EQ(textAt(v, 4, 63, 79), "20ccccccccccccccc");
  EXPECT_EQ(attrAt(v, 23, 45), 0x17);
  EXPECT_EQ(attrAt(v, 9, 63), 0x71);  // channel 25, reversed
  EXPECT_EQ(attrAt(v, 9, 79), 0x71);
  EXPECT_EQ(v.attribute(), 0x17);
  // Besides the page's attribute, the state's own record of the current pair must be back to
  // normal.
  EXPECT_EQ(s.current, s.normal);
}

TEST_F(MemoryEntries, IntensityHighlightIsBright) {
  use(false);
  s.memoryChannel = 3;
  drawMemoryTable(v, s);
  EXPECT_EQ(attrAt(v, 7, 45), 0x1F);
  EXPECT_EQ(attrAt(v, 8, 45), 0x17);
}

TEST_F(MemoryEntries, RedrawHighlightsOnlyCurrentChannelOnCurrentSide) {
  use(true);
  s.memoryChannel = 5;
  redrawMemoryEntry(v, s, Side::Current, 5);
  EXPECT_EQ(attrAt(v, 9, 45), 0x71);
  redrawMemoryEntry(v, s, Side::Current, 6);
  EXPECT_EQ(attrAt(v, 10, 45), 0x17);

  s.displayMode = screen::DisplayMode::MemoryFiles;
  // The number equals memoryChannel, so the side alone decides that this entry stays normal.
  redrawMemoryEntry(v, s, Side::Reserve,
                    5);  // the reserve file's entry 5 is not the radio's channel
  EXPECT_EQ(textAt(v, 9, 49, 63), "05rrrrrrrrrrrrr");
  EXPECT_EQ(attrAt(v, 9, 49), 0x17);

  redrawMemoryEntry(v, s, Side::Current, 5);
  EXPECT_EQ(textAt(v, 9, 17, 31), "05ccccccccccccc");
  EXPECT_EQ(attrAt(v, 9, 17), 0x71);
  EXPECT_EQ(v.attribute(), 0x17);
}

TEST_F(MemoryEntries, MoveHighlight) {
  use(false);
  s.memoryChannel = 2;
  drawMemoryTable(v, s);
  // The caller changes the channel itself; moveMemoryHighlight just prints the two entries it is
  // given.
  s.memoryChannel = 30;
  moveMemoryHighlight(v, s, 2, 30);
  EXPECT_EQ(attrAt(v, 6, 45), 0x17);
  EXPECT_EQ(attrAt(v, 14, 63), 0x1F);
  EXPECT_EQ(textAt(v, 14, 63, 79), "30ccccccccccccccc");
  EXPECT_EQ(v.attribute(), 0x17);
}

TEST_F(MemoryEntries, ChannelOutsideRangeDrawsNoHighlight) {
  use(true);
  // 77, -1, 40 and 99 are all outside 0 to 39, and 40 is the first number past the end. Without
  // the range checks they would index outside the arrays.
  s.memoryChannel = 77;
  drawMemoryTable(v, s);
  redrawMemoryEntry(v, s, Side::Current, -1);
  moveMemoryHighlight(v, s, 40, 99);
  for (int row = 4; row <= 23; ++row) {
    EXPECT_EQ(attrAt(v, row, 45), 0x17);
    EXPECT_EQ(attrAt(v, row, 63), 0x17);
  }
}

TEST_F(MemoryEntries, FilesColumnsWithoutReserveLeaveReserveColumnsEmpty) {
  use(true);
  s.displayMode = screen::DisplayMode::MemoryFiles;
  s.memoryChannel = 21;
  drawFilesScreenEntries(v, s);
  EXPECT_EQ(textAt(v, 4, 17, 31), "00ccccccccccccc");
  EXPECT_EQ(textAt(v, 23, 33, 47), "39ccccccccccccc");
  EXPECT_EQ(attrAt(v, 5, 33), 0x71);
  // reserveSet is set, but with no reserveFileOpen hook the file counts as closed.
  for (int row = 4; row <= 23; ++row) {
    EXPECT_EQ(textAt(v, row, 49, 63), std::string(15, ' '));
    EXPECT_EQ(textAt(v, row, 65, 79), std::string(15, ' '));
  }
}

TEST_F(MemoryEntries, FilesColumnsShowReserveWhenOpen) {
  use(true);
  s.displayMode = screen::DisplayMode::MemoryFiles;
  s.reserveFileOpen = [] { return true; };
  // Entry 0 is drawn on both sides, in columns 17 and 49, and only the first may be highlighted.
  s.memoryChannel = 0;
  drawFilesScreenEntries(v, s);
  EXPECT_EQ(textAt(v, 23, 49, 63), "19rrrrrrrrrrrrr");
  EXPECT_EQ(textAt(v, 4, 65, 79), "20rrrrrrrrrrrrr");
  // the reserve file's entry 0 is not the radio's channel; the current file's is
  EXPECT_EQ(attrAt(v, 4, 49), 0x17);
  EXPECT_EQ(attrAt(v, 4, 17), 0x71);
}

}  // namespace
}  // namespace screen
