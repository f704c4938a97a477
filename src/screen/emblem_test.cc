/*
 * Draws the emblem and the title screen over a page filled with '~', so that a cell left unwritten
 * and a cell written outside the area both show up.
 */
#include "screen/emblem.h"

#include <gtest/gtest.h>

#include "screen/drawing.h"
#include "screen/screen_test_util.h"
#include "screen/title_screen.h"

namespace screen {
namespace {

using namespace screen::testing;

TEST(Emblem, StaysInsideItsRectangle) {
  platform::Video v;
  for (int row = 1; row <= 25; ++row) printAt(v, row, 1, std::string(80, '~'));
  drawEmblem(v);
  for (int row = 1; row <= 25; ++row) {
    for (int col = 1; col <= 80; ++col) {
      bool inside = row >= 13 && row <= 23 && col >= 7 && col <= 20;
      // Comparing the two conditions tests both directions: inside, a remaining '~' is a gap;
      // outside, a missing one is a spill.
      EXPECT_EQ(charAt(v, row, col) == '~', !inside) << "at (" << row << ", " << col << ")";
    }
  }
  std::string all;
  for (int row = 13; row <= 23; ++row) all += textAt(v, row, 7, 20);
  EXPECT_NE(all.find("V A R N E L"), std::string::npos);
}

TEST(TitleScreen, FillsRowsOneToTwentyOneOnly) {
  platform::Video v;
  for (int row = 1; row <= 25; ++row) printAt(v, row, 1, std::string(80, '~'));
  ScreenState s = makeState(false, 7, 1);
  setEmphasisColour(v, s);
  drawTitleScreen(v, s);
  std::string text;
  for (int row = 1; row <= 21; ++row) {
    std::string r = v.rowText(0, row);
    EXPECT_EQ(r.find('~'), std::string::npos) << "row " << row;
    // Foreground 7 + 8 = 15 on background 1 gives 16 + 15 = 0x1F, the emphasis pair set before the
    // call.
    EXPECT_EQ(attrAt(v, row, 40), 0x1F);
    text += r;
  }
  for (int row = 22; row <= 25; ++row) EXPECT_EQ(v.rowText(0, row), std::string(80, '~'));
  EXPECT_NE(text.find("Varnel"), std::string::npos);
  EXPECT_NE(text.find("Keyboard control for the TS-940S"), std::string::npos);
}

}  // namespace
}  // namespace screen
