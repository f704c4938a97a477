#include "screen/memory_entries.h"

#include <gtest/gtest.h>

#include "screen/drawing.h"
#include "screen/screen_test_util.h"

namespace screen {
namespace {

using namespace screen::testing;

struct PlaceCase {
  int mode, side, n;
  Position expected;
};

TEST(MemoryEntryPlace, ByModeAndSide) {
  const PlaceCase cases[] = {
      {0, 0, 0, {4, 45}},  {0, 0, 19, {23, 45}}, {0, 0, 20, {4, 63}},  {0, 0, 39, {23, 63}},
      {0, 1, 19, {23, 45}}, {1, 0, 0, {4, 17}},  {1, 0, 20, {4, 33}},  {1, 0, 39, {23, 33}},
      {1, 1, 19, {23, 49}}, {1, 1, 20, {4, 65}},
  };
  for (const PlaceCase& c : cases)
    EXPECT_EQ(MemoryEntryPlace(c.mode, c.side, c.n), c.expected)
        << "mode " << c.mode << " side " << c.side << " n " << c.n;
}

class MemoryEntries : public ::testing::Test {
 protected:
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
  s.memoryChannel = 25;
  bool stopped = false;
  s.stopTimer = [&] { stopped = true; };
  DrawMemoryTable(v, s);
  EXPECT_TRUE(stopped);
  EXPECT_EQ(textAt(v, 23, 45, 61), "19ccccccccccccccc");
  EXPECT_EQ(textAt(v, 4, 63, 79), "20ccccccccccccccc");
  EXPECT_EQ(attrAt(v, 23, 45), 0x17);
  EXPECT_EQ(attrAt(v, 9, 63), 0x71);  // channel 25, reversed
  EXPECT_EQ(attrAt(v, 9, 79), 0x71);
  EXPECT_EQ(v.attribute(), 0x17);
  EXPECT_FALSE(s.reverseAllowed);
}

TEST_F(MemoryEntries, IntensityHighlightIsBright) {
  use(false);
  s.memoryChannel = 3;
  DrawMemoryTable(v, s);
  EXPECT_EQ(attrAt(v, 7, 45), 0x1F);
  EXPECT_EQ(attrAt(v, 8, 45), 0x17);
}

TEST_F(MemoryEntries, RedrawHighlightsOnlyCurrentChannelOnCurrentSide) {
  use(true);
  s.memoryChannel = 5;
  RedrawMemoryEntry(v, s, 5);
  EXPECT_EQ(attrAt(v, 9, 45), 0x71);
  RedrawMemoryEntry(v, s, 6);
  EXPECT_EQ(attrAt(v, 10, 45), 0x17);

  s.displayMode = 1;
  s.side = 1;
  RedrawMemoryEntry(v, s, 5);  // the reserve file's entry 5 is not the radio's channel
  EXPECT_EQ(textAt(v, 9, 49, 63), "05rrrrrrrrrrrrr");
  EXPECT_EQ(attrAt(v, 9, 49), 0x17);

  s.side = 0;
  RedrawMemoryEntry(v, s, 5);
  EXPECT_EQ(textAt(v, 9, 17, 31), "05ccccccccccccc");
  EXPECT_EQ(attrAt(v, 9, 17), 0x71);
  EXPECT_EQ(v.attribute(), 0x17);
}

TEST_F(MemoryEntries, MoveHighlight) {
  use(false);
  s.memoryChannel = 2;
  DrawMemoryTable(v, s);
  s.memoryChannel = 30;
  MoveMemoryHighlight(v, s, 2, 30);
  EXPECT_EQ(attrAt(v, 6, 45), 0x17);
  EXPECT_EQ(attrAt(v, 14, 63), 0x1F);
  EXPECT_EQ(textAt(v, 14, 63, 79), "30ccccccccccccccc");
  EXPECT_EQ(v.attribute(), 0x17);
}

TEST_F(MemoryEntries, ChannelOutsideRangeDrawsNoHighlight) {
  use(true);
  s.memoryChannel = 77;
  DrawMemoryTable(v, s);
  RedrawMemoryEntry(v, s, -1);
  MoveMemoryHighlight(v, s, 40, 99);
  for (int row = 4; row <= 23; ++row) {
    EXPECT_EQ(attrAt(v, row, 45), 0x17);
    EXPECT_EQ(attrAt(v, row, 63), 0x17);
  }
}

TEST_F(MemoryEntries, FilesColumnsWithoutReserveLeaveReserveColumnsEmpty) {
  use(true);
  s.displayMode = 1;
  s.memoryChannel = 21;
  DrawFilesScreenEntries(v, s);
  EXPECT_EQ(textAt(v, 4, 17, 31), "00ccccccccccccc");
  EXPECT_EQ(textAt(v, 23, 33, 47), "39ccccccccccccc");
  EXPECT_EQ(attrAt(v, 5, 33), 0x71);
  for (int row = 4; row <= 23; ++row) {
    EXPECT_EQ(textAt(v, row, 49, 63), std::string(15, ' '));
    EXPECT_EQ(textAt(v, row, 65, 79), std::string(15, ' '));
  }
}

TEST_F(MemoryEntries, FilesColumnsShowReserveWhenOpenOrOnReserveSide) {
  use(true);
  s.displayMode = 1;
  s.reserveFileOpen = [] { return true; };
  DrawFilesScreenEntries(v, s);
  EXPECT_EQ(textAt(v, 23, 49, 63), "19rrrrrrrrrrrrr");
  EXPECT_EQ(textAt(v, 4, 65, 79), "20rrrrrrrrrrrrr");

  platform::Video w;
  s.reserveFileOpen = nullptr;
  s.side = 1;
  s.memoryChannel = 0;
  DrawFilesScreenEntries(w, s);
  EXPECT_EQ(textAt(w, 4, 49, 63), "00rrrrrrrrrrrrr");
  // the current file's columns keep the channel, but on the reserve side it is not marked
  EXPECT_EQ(textAt(w, 4, 17, 31), "00ccccccccccccc");
  EXPECT_EQ(attrAt(w, 4, 17), 0x17);
}

}  // namespace
}  // namespace screen
