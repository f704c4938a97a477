/*
 * Checks the colour pairs, the two-page drawing, the cursor and the box primitives against a
 * platform::Video, reading back characters, attributes and page numbers. Attributes are written in
 * hex with the background in the high digit and the foreground in the low one, so 0x17 is colour 7
 * on 1.
 */
#include "screen/drawing.h"

#include <gtest/gtest.h>

#include "screen/screen_test_util.h"

namespace screen {
namespace {

using namespace screen::testing;

TEST(ColourScheme, EmphasisPairFollowsHighlightStyle) {
  ScreenState intensity = makeState(false, 3, 1);
  EXPECT_EQ(intensity.normal, (ColourPair{3, 1}));
  // Intensity adds 8 to the foreground, 3 + 8 = 11, and keeps the background; reverse swaps the
  // two.
  EXPECT_EQ(intensity.emphasis, (ColourPair{11, 1}));
  ScreenState reverse = makeState(true, 3, 1);
  EXPECT_EQ(reverse.emphasis, (ColourPair{1, 3}));
}

// Under reverse video emphasis falls back to the normal pair, and only the highlight swaps 7 on 1
// into 1 on 7.
TEST(ColourScheme, ReverseVideoOnlyForWhatIsHighlighted) {
  platform::Video v;
  ScreenState s = makeState(true, 7, 1);
  setEmphasisColour(v, s);
  EXPECT_EQ(v.attribute(), attrOf(s.normal));
  setHighlightColour(v, s);
  EXPECT_EQ(v.attribute(), 0x71);
  EXPECT_EQ(s.current, s.emphasis);
  setNormalColour(v, s);
  EXPECT_EQ(v.attribute(), 0x17);
}

TEST(ColourScheme, IntensityEmphasisesAndHighlightsAlike) {
  platform::Video v;
  ScreenState s = makeState(false, 7, 1);
  setEmphasisColour(v, s);
  EXPECT_EQ(v.attribute(), 0x1F);
  // Back to normal first, so that the highlight check cannot pass on the colour left by the
  // emphasis call.
  setNormalColour(v, s);
  setHighlightColour(v, s);
  EXPECT_EQ(v.attribute(), 0x1F);
}

TEST(Offscreen, DrawingStaysHiddenUntilEnd) {
  platform::Video v;
  // The last argument is the plain flag; it must be false here, or both page calls return at once.
  ScreenState s = makeState(true, 7, 1, false);
  printAt(v, 1, 1, "old");
  beginOffscreen(v, s);
  EXPECT_EQ(textAt(v, 1, 1, 3, 1), "old");  // the drawing page starts as the visible one
  printAt(v, 2, 1, "new");
  // The text is on page 1 while page 0 is still the one shown.
  EXPECT_EQ(textAt(v, 2, 1, 3, v.shownPage()), "   ");
  endOffscreen(v, s);
  EXPECT_EQ(v.shownPage(), 0);
  EXPECT_EQ(v.drawPage(), 0);
  EXPECT_EQ(textAt(v, 2, 1, 3), "new");
  EXPECT_EQ(textAt(v, 1, 1, 3), "old");
}

// The second begin copies page 0 over page 1 and so wipes the text left there; nothing of it
// reaches the screen when the drawing ends.
TEST(Offscreen, SecondBeginStartsAgainFromVisiblePage) {
  platform::Video v;
  ScreenState s = makeState(true, 7, 1, false);
  beginOffscreen(v, s);
  printAt(v, 1, 1, "abandoned");
  beginOffscreen(v, s);
  endOffscreen(v, s);
  EXPECT_EQ(textAt(v, 1, 1, 9), "         ");
}

TEST(Offscreen, PlainSchemeDrawsWhereItIsSeen) {
  platform::Video v;
  ScreenState s = makeState(true, 7, 0, true);
  beginOffscreen(v, s);
  EXPECT_EQ(v.drawPage(), 0);
  printAt(v, 2, 1, "now");
  EXPECT_EQ(textAt(v, 2, 1, 3, v.shownPage()), "now");
  EXPECT_EQ(textAt(v, 2, 1, 3, 1), "   ");  // page 1 never touched
  // Must do nothing as well: copying page 1 back would erase what was drawn directly.
  endOffscreen(v, s);
  EXPECT_EQ(textAt(v, 2, 1, 3, 1), "   ");
}

TEST(Cursor, MoveToHidesAndMoveToShowingCursorShows) {
  platform::Video v;
  moveToShowingCursor(v, 5, 9);
  EXPECT_TRUE(v.cursorVisible());
  EXPECT_EQ(v.cursorRow(), 5);
  EXPECT_EQ(v.cursorColumn(), 9);
  moveTo(v, 7, 3);
  EXPECT_FALSE(v.cursorVisible());
  EXPECT_EQ(v.cursorRow(), 7);
}

// The rectangle is given as top, bottom, left, right: rows 2 to 5, columns 3 to 8, which leaves 8
// - 3 - 1 = 4 horizontal characters between the corners.
TEST(Box, DoubleBoxOnRectangleInteriorUntouched) {
  platform::Video v;
  ScreenState s = makeState(false, 7, 1);
  printAt(v, 3, 4, "x");
  setEmphasisColour(v, s);
  drawDoubleBox(v, {2, 5, 3, 8});
  EXPECT_EQ(textAt(v, 2, 3, 8), "\xC9\xCD\xCD\xCD\xCD\xBB");
  EXPECT_EQ(textAt(v, 5, 3, 8), "\xC8\xCD\xCD\xCD\xCD\xBC");
  for (int row = 3; row <= 4; ++row) {
    EXPECT_EQ(charAt(v, row, 3), '\xBA');
    EXPECT_EQ(charAt(v, row, 8), '\xBA');
    EXPECT_EQ(attrAt(v, row, 8), 0x1F);
  }
  EXPECT_EQ(charAt(v, 3, 4), 'x');
  // Just right of the corner, so a top edge one character too wide would fail.
  EXPECT_EQ(charAt(v, 2, 9), ' ');
}

TEST(Box, ClearInteriorLeavesFrameInCurrentColour) {
  platform::Video v;
  ScreenState s = makeState(true, 7, 1);
  // Fills beyond the rectangle on every side, so that clearing too much shows as a missing "#".
  // Only rows 3 and 4, columns 4 to 7, may turn blank.
  for (int row = 1; row <= 6; ++row) printAt(v, row, 1, std::string(10, '#'));
  setNormalColour(v, s);
  clearBoxInterior(v, {2, 5, 3, 8});
  EXPECT_EQ(textAt(v, 2, 1, 10), "##########");
  for (int row = 3; row <= 4; ++row) {
    EXPECT_EQ(textAt(v, row, 1, 10), "###    ###");
    EXPECT_EQ(attrAt(v, row, 4), 0x17);
  }
  EXPECT_EQ(textAt(v, 5, 1, 10), "##########");
}

TEST(Box, RectangleOffScreenIsClamped) {
  platform::Video v;
  // Bottom lies above top and right lies left of left, so the width is 3 - 9 - 1 = -7: the corners
  // are printed side by side and no sides are drawn.
  drawDoubleBox(v, {5, 4, 9, 3});
  clearBoxInterior(v, {5, 4, 9, 3});
  EXPECT_EQ(textAt(v, 5, 9, 11), "\xC9\xBB ");
  // Now the rectangle is larger than the screen, from row -3 to 40 and column -7 to 200.
  drawDoubleBox(v, {-3, 40, -7, 200});
  EXPECT_EQ(charAt(v, 25, 1), '\xC8');  // clamped onto the screen
  clearBoxInterior(v, {-3, 40, -7, 200});
  EXPECT_EQ(charAt(v, 25, 80), ' ');
}

}  // namespace
}  // namespace screen
