/*
 * Draws the VBT and slope bars on a fresh screen and compares the character cells with pictures
 * written out as strings. Both fixtures also check that the reading was recorded in the
 * ScreenState, and separate tests cover redrawing and colour.
 */
#include "screen/bars.h"

#include <gtest/gtest.h>

#include "screen/drawing.h"
#include "screen/screen_test_util.h"

namespace screen {
namespace {

using namespace screen::testing;

// The same bytes as cp437::kFullBlock and cp437::kLowerHalf.
constexpr char B = '\xDB';
constexpr char H = '\xDC';

// Columns 27 to 41 of the three bar rows as a picture: B full, H half, . blank.
std::string picture(const platform::Video& v, int topRow) {
  // Each row becomes 15 characters and a "/", the last row included. Columns 27 to 41 are the
  // centre, 34, and the seven columns a bar can reach on either side.
  std::string out;
  for (int row = topRow; row < topRow + 3; ++row) {
    for (int c = 27; c <= 41; ++c) {
      char ch = charAt(v, row, c);
      // Anything unexpected becomes "?", so a stray character fails the comparison instead of
      // passing for a blank.
      out += ch == B ? 'B' : ch == H ? 'H' : ch == ' ' ? '.' : '?';
    }
    out += '/';
  }
  return out;
}

// The reach on each side is (31 - setting) / 4, cut to a whole number and held to 0 to 7. So 28
// gives 0, 27 gives 1, 16 gives 3, and -9 gives 10, held to 7.
struct VbtCase {
  int setting;
  const char* expected;
};

class VbtBar : public ::testing::TestWithParam<VbtCase> {};

TEST_P(VbtBar, WidthFollowsSetting) {
  platform::Video v;
  ScreenState s = makeState(true);
  drawVbtBar(v, s, GetParam().setting);
  EXPECT_EQ(picture(v, 15), GetParam().expected);
  // The setting is recorded as passed, even when the drawn reach was limited: -9 stays -9.
  EXPECT_EQ(s.vbtSetting, GetParam().setting);
}

INSTANTIATE_TEST_SUITE_P(
    Settings, VbtBar,
    ::testing::Values(VbtCase{31, ".......B......./.......B......./.......B......./"},
                      VbtCase{28, ".......B......./.......B......./.......B......./"},
                      VbtCase{27, "......HBH....../......BBB....../......BBB....../"},
                      VbtCase{16, "....HBBBBBH..../....BBBBBBB..../....BBBBBBB..../"},
                      VbtCase{0, "HBBBBBBBBBBBBBH/BBBBBBBBBBBBBBB/BBBBBBBBBBBBBBB/"},
                      // readings outside the range stay inside the box
                      VbtCase{-9, "HBBBBBBBBBBBBBH/BBBBBBBBBBBBBBB/BBBBBBBBBBBBBBB/"},
                      VbtCase{99, ".......B......./.......B......./.......B......./"}));

// Reach 7 is followed by reach 0, so this passes only if the old columns are blanked before the
// new bar is drawn.
TEST(VbtBarRedraw, NarrowerBarErasesWiderOne) {
  platform::Video v;
  ScreenState s = makeState(true);
  drawVbtBar(v, s, 0);
  drawVbtBar(v, s, 31);
  EXPECT_EQ(picture(v, 15), ".......B......./.......B......./.......B......./");
  // the tick rows around the bar are not the bar's
  EXPECT_EQ(charAt(v, 14, 30), ' ');
  // The bar fills rows 15 to 17; column 30 lies within the wide bar's reach, so a row too many
  // would show here.
  EXPECT_EQ(charAt(v, 18, 30), ' ');
}

TEST(VbtBarRedraw, DrawnInNormalColours) {
  platform::Video v;
  ScreenState s = makeState(false, 7, 1);
  // Sets another colour first, so that the bar must choose the normal pair itself; emphasis would
  // give 0x1F.
  setEmphasisColour(v, s);
  drawVbtBar(v, s, 0);
  EXPECT_EQ(attrAt(v, 15, 27), 0x17);
  EXPECT_EQ(attrAt(v, 16, 34), 0x17);
}

// low drives the left side and high the right, each by amount / 4: 28 and 8 reach 7 columns left
// and 2 right.
struct SlopeCase {
  int low, high;
  const char* expected;
};

class SlopeBars : public ::testing::TestWithParam<SlopeCase> {};

TEST_P(SlopeBars, EachSideFollowsItsAmount) {
  platform::Video v;
  ScreenState s = makeState(true);
  drawSlopeBars(v, s, GetParam().low, GetParam().high);
  EXPECT_EQ(picture(v, 21), GetParam().expected);
  EXPECT_EQ(s.slopeLow, GetParam().low);
  EXPECT_EQ(s.slopeHigh, GetParam().high);
}

INSTANTIATE_TEST_SUITE_P(
    Amounts, SlopeBars,
    ::testing::Values(SlopeCase{3, 0, ".......B......./.......B......./.......B......./"},
                      SlopeCase{0, 3, ".......B......./.......B......./.......B......./"},
                      SlopeCase{4, 0, "......HB......./......BB......./......BB......./"},
                      SlopeCase{0, 30, ".......BBBBBBBH/.......BBBBBBBB/.......BBBBBBBB/"},
                      SlopeCase{28, 8, "HBBBBBBBBH...../BBBBBBBBBB...../BBBBBBBBBB...../"},
                      SlopeCase{31, 31, "HBBBBBBBBBBBBBH/BBBBBBBBBBBBBBB/BBBBBBBBBBBBBBB/"}));

}  // namespace
}  // namespace screen
