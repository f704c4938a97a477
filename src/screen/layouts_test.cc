/*
 * Draws the fixed screens and compares single cells, labels and colour attributes with literal
 * values. The expected frame characters are CP437 codes written out in hex, so a wrong constant or
 * a wrong drawing order fails. An attribute is background * 16 + foreground: with the fixture's 7
 * on 1, normal is 0x17 and reversed 0x71. The two memory sets differ in their letter, which tells
 * which set an entry came from.
 */
#include "screen/layouts.h"

#include <gtest/gtest.h>

#include "screen/drawing.h"
#include "screen/emblem.h"
#include "screen/screen_test_util.h"

namespace screen {
namespace {

using namespace screen::testing;

struct CellCheck {
  int row, column;
  char c;
};

struct TextCheck {
  int row, column;
  const char* text;
};

void expectCells(const platform::Video& v, std::initializer_list<CellCheck> cells) {
  for (const CellCheck& c : cells)
    EXPECT_EQ(charAt(v, c.row, c.column), c.c) << "at (" << c.row << ", " << c.column << ")";
}

void expectTexts(const platform::Video& v, std::initializer_list<TextCheck> texts) {
  for (const TextCheck& t : texts) {
    std::string want = t.text;
    // The last column is inclusive: "Time" at column 2 is read from 2 to 2 + 4 - 1 = 5.
    EXPECT_EQ(textAt(v, t.row, t.column, t.column + static_cast<int>(want.size()) - 1), want)
        << "at (" << t.row << ", " << t.column << ")";
  }
}

class Layouts : public ::testing::Test {
 protected:
  // Must run before drawing, since a fresh state has null set pointers. The normal pair is set
  // here because the emblem and, under reverse style, the memory-files frame are printed in
  // whatever pair is current.
  void use(bool reverseStyle) {
    s = makeState(reverseStyle, 7, 1);
    s.currentSet = &current;
    s.reserveSet = &reserve;
    setNormalColour(v, s);
  }
  platform::Video v;
  ScreenState s;
  // The state only points at these two members. Each text is the entry's two-digit number followed
  // by the letter, as in 01ccc.
  MemoryEntryTexts current = makeSet('c');
  MemoryEntryTexts reserve = makeSet('r');
};

TEST_F(Layouts, OperatingFrameKeyCells) {
  use(true);
  drawOperatingFrame(v, s);
  // Many of these cells are crossings, where the later piece must win: (5, 22) shows the
  // separator's end and not the column 22 run drawn before it. The last two lie in the gap between
  // the boxes and below them, and must stay blank.
  expectCells(
      v,
      {
          {1, 1, '\xC9'},   {1, 42, '\xBB'},  {11, 1, '\xC8'},  {11, 42, '\xBC'}, {1, 22, '\xCB'},
          {5, 1, '\xCC'},   {5, 22, '\xB9'},  {4, 22, '\xBA'},  {8, 22, '\xBA'},  {9, 1, '\xCC'},
          {9, 15, '\xCB'},  {9, 22, '\xCA'},  {9, 28, '\xCB'},  {9, 42, '\xB9'},  {10, 15, '\xBA'},
          {10, 28, '\xBA'}, {11, 15, '\xCA'}, {11, 28, '\xCA'}, {12, 1, '\xC9'},  {24, 25, '\xBC'},
          {12, 26, '\xC9'}, {24, 42, '\xBC'}, {14, 26, '\xC7'}, {14, 34, '\xC2'}, {14, 42, '\xB6'},
          {18, 26, '\xCC'}, {18, 27, '\xCF'}, {18, 34, '\xCF'}, {18, 42, '\xB9'}, {20, 34, '\xC2'},
          {24, 27, '\xCF'}, {24, 34, '\xCF'}, {24, 41, '\xCF'}, {1, 44, '\xC9'},  {1, 80, '\xBB'},
          {24, 44, '\xC8'}, {24, 80, '\xBC'}, {3, 44, '\xC7'},  {3, 62, '\xC2'},  {3, 80, '\xB6'},
          {4, 62, '\xB3'},  {23, 62, '\xB3'}, {24, 62, '\xCF'}, {16, 34, '\xDB'}, {22, 34, '\xDB'},
          {11, 43, ' '},    {25, 1, ' '},
      });
  expectTexts(v, {{2, 8, "RECEIVE"},
                  {6, 8, "TRANSMIT"},
                  {10, 2, "Time"},
                  {10, 29, "Date"},
                  {2, 58, "MEMORIES"},
                  {13, 33, "VBT"},
                  {19, 32, "SLOPE"}});
}

TEST_F(Layouts, OperatingFrameBrightUnderIntensity) {
  use(false);
  drawOperatingFrame(v, s);
  // Bright is foreground 7 + 8 = 15 on background 1, so 16 + 15 = 0x1F.
  const std::uint8_t bright = 0x1F, normal = 0x17;
  struct AttrCheck {
    int row, column;
    std::uint8_t attr;
  };
  // The cells lie on both sides of each colour switch: RECEIVE at (2, 8) is still among the first
  // 16 items while Time at (10, 2) is the 17th, and the marks at (16, 34) and (22, 34) follow the
  // bright dividers.
  const AttrCheck checks[] = {
      {1, 1, bright},   {12, 1, bright},  {3, 62, bright},  {9, 1, bright},
      {5, 10, bright},  {2, 8, bright},   {24, 62, bright}, {4, 62, bright},
      {18, 34, bright}, {16, 34, normal}, {22, 34, normal}, {10, 2, normal},
      {2, 58, normal},  {13, 33, normal}, {19, 32, normal}, {16, 10, normal},  // the emblem
  };
  for (const AttrCheck& c : checks)
    EXPECT_EQ(attrAt(v, c.row, c.column), c.attr) << "at (" << c.row << ", " << c.column << ")";
}

TEST_F(Layouts, OperatingFrameNormalUnderReverse) {
  use(true);
  drawOperatingFrame(v, s);
  // ASSERT ends the test at the first reversed cell, instead of reporting up to 24 * 80 = 1920 of
  // them.
  for (int row = 1; row <= 24; ++row)
    for (int col = 1; col <= 80; ++col)
      ASSERT_NE(attrAt(v, row, col), 0x71) << "at (" << row << ", " << col << ")";
  for (auto [row, col] : {std::pair{1, 1}, {9, 1}, {3, 62}, {2, 8}, {24, 34}, {10, 2}})
    EXPECT_EQ(attrAt(v, row, col), 0x17) << "at (" << row << ", " << col << ")";
}

TEST_F(Layouts, OperatingFrameShowsLastBarReadings) {
  use(true);
  // The readings are put straight into the state, with no bar drawn beforehand, so the frame has
  // to take them from there.
  s.vbtSetting = 0;
  s.slopeLow = 31;
  s.slopeHigh = 0;
  drawOperatingFrame(v, s);
  EXPECT_EQ(charAt(v, 15, 27), '\xDC');
  EXPECT_EQ(charAt(v, 21, 27), '\xDC');
  EXPECT_EQ(charAt(v, 21, 35), ' ');
}

TEST_F(Layouts, RedrawScreenByDisplayMode) {
  use(true);
  // Entry 1 stands in row 1 + 4 = 5 on both screens, in column 45 or 17.
  s.memoryChannel = 1;
  redrawScreen(v, s);
  EXPECT_EQ(textAt(v, 5, 45, 61), "01ccccccccccccccc");
  EXPECT_EQ(attrAt(v, 5, 45), 0x71);

  // A second page, so that nothing left from the operating screen can satisfy the checks.
  platform::Video w;
  s.displayMode = screen::DisplayMode::MemoryFiles;
  redrawScreen(w, s);
  expectTexts(w, {{2, 18, "CURRENT MEMORY FILE"}, {5, 17, "01ccccccccccccc"}});
  EXPECT_EQ(attrAt(w, 5, 17), 0x71);
}

TEST_F(Layouts, FilesScreenKeyCells) {
  use(true);
  s.displayMode = screen::DisplayMode::MemoryFiles;
  int forgotten = 0;
  s.forgetFilesScreenTexts = [&] { ++forgotten; };
  drawFilesScreen(v, s);
  EXPECT_EQ(forgotten, 1);
  expectCells(
      v,
      {
          {1, 1, '\xC9'},   {1, 15, '\xBB'},  {11, 1, '\xC8'},  {12, 1, '\xC9'},  {24, 15, '\xBC'},
          {1, 16, '\xC9'},  {1, 48, '\xCB'},  {1, 80, '\xBB'},  {24, 16, '\xC8'}, {24, 48, '\xCA'},
          {24, 80, '\xBC'}, {3, 16, '\xC7'},  {3, 17, '\xC4'},  {3, 32, '\xC2'},  {3, 47, '\xC4'},
          {3, 48, '\xD7'},  {3, 49, '\xC4'},  {3, 64, '\xC2'},  {3, 79, '\xC4'},  {3, 80, '\xB6'},
          {2, 48, '\xBA'},  {23, 48, '\xBA'}, {4, 32, '\xB3'},  {23, 64, '\xB3'}, {24, 32, '\xCF'},
          {24, 64, '\xCF'}, {4, 1, '\xC7'},   {4, 2, '\xC4'},   {4, 14, '\xC4'},  {4, 15, '\xB6'},
          {7, 1, '\xC7'},   {9, 15, '\xB6'},  {15, 1, '\xC7'},  {18, 15, '\xB6'}, {21, 1, '\xC7'},
          {21, 15, '\xB6'}, {12, 15, '\xBB'}, {11, 15, '\xBC'},
      });
  expectTexts(v, {{2, 18, "CURRENT MEMORY FILE"},
                  {2, 50, "RESERVE MEMORY FILE"},
                  {8, 2, "Time"},
                  {10, 2, "Date"},
                  {23, 17, "19ccccccccccccc"}});
  // no reserve file and the current side: the reserve columns stay empty
  for (int row = 4; row <= 23; ++row) {
    // Column 64 is left out because it holds the divider. The fixture does set reserveSet, so it
    // is the empty reserveFileOpen hook that keeps these columns blank.
    EXPECT_EQ(textAt(v, row, 49, 63), std::string(15, ' ')) << "row " << row;
    EXPECT_EQ(textAt(v, row, 65, 79), std::string(15, ' ')) << "row " << row;
  }
}

TEST_F(Layouts, FilesScreenColoursUnderIntensity) {
  use(false);
  s.displayMode = screen::DisplayMode::MemoryFiles;
  s.memoryChannel = 0;
  drawFilesScreen(v, s);
  EXPECT_EQ(attrAt(v, 1, 16), 0x1F);
  EXPECT_EQ(attrAt(v, 3, 48), 0x1F);
  EXPECT_EQ(attrAt(v, 21, 15), 0x1F);  // item 21, the last bright one
  EXPECT_EQ(attrAt(v, 2, 18), 0x17);   // labels in normal colours
  EXPECT_EQ(attrAt(v, 8, 2), 0x17);
  EXPECT_EQ(attrAt(v, 4, 17), 0x1F);  // the current channel
  EXPECT_EQ(attrAt(v, 5, 17), 0x17);
}

TEST_F(Layouts, RestoreMenuPanelAfterPopUp) {
  use(false);
  // 26 characters reach one column past the panel's right edge at 25, so the x at (13, 26) shows
  // that clearing stops there.
  for (int row = 12; row <= 24; ++row) printAt(v, row, 1, std::string(26, 'x'));
  restoreMenuPanel(v, s);
  expectCells(v, {{12, 1, '\xC9'},
                  {12, 25, '\xBB'},
                  {24, 1, '\xC8'},
                  {24, 25, '\xBC'},
                  {18, 1, '\xBA'},
                  {18, 25, '\xBA'},
                  {13, 2, ' '},
                  {23, 24, ' '},
                  {13, 26, 'x'}});
  EXPECT_EQ(attrAt(v, 12, 1), 0x1F);
  EXPECT_EQ(attrAt(v, 13, 2), 0x17);
  const auto& emblem = emblemRows();
  for (int i = 0; i < 11; ++i)
    EXPECT_EQ(textAt(v, 13 + i, 7, 20), std::string(emblem[static_cast<std::size_t>(i)]));
  EXPECT_EQ(v.attribute(), 0x17);
}

}  // namespace
}  // namespace screen
