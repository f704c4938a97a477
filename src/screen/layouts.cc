/*
 * Draws the two fixed screens from constant tables of boxes, runs and text pieces. Later pieces
 * overwrite earlier ones, so boxes and plain lines come first and the junctions where they meet
 * follow. Colour is a current setting that printing picks up, so the index at which a loop
 * switches to normal decides which table entries belong to the frame. The memory entries are added
 * after the frame, by drawMemoryTable or drawFilesScreenEntries.
 */
#include "screen/layouts.h"

#include <iterator>
#include <string>
#include <vector>

#include "screen/bars.h"
#include "screen/drawing.h"
#include "screen/emblem.h"
#include "screen/memory_entries.h"

namespace screen {

namespace {

using namespace cp437;

struct VerticalRun {
  int firstRow, lastRow, column;
  char c;
};

struct Piece {
  int row, column;
  std::string text;
};

// Returns count + 2 characters: the separator at (9, 1) with count 40 covers columns 1 to 42, both
// box edges included.
std::string line(char first, char fill, int count, char last) {
  return first + std::string(static_cast<std::size_t>(count), fill) + last;
}

// Both end rows are included: rows 4 to 23 make 20 cells.
void drawRun(platform::Video& video, const VerticalRun& r) {
  const std::string c(1, r.c);
  for (int row = r.firstRow; row <= r.lastRow; ++row) printAt(video, row, r.column, c);
}

void drawPiece(platform::Video& video, const Piece& p) { printAt(video, p.row, p.column, p.text); }

void emphasiseIfIntensity(platform::Video& video, ScreenState& state) {
  if (!state.reverseStyle) setEmphasisColour(video, state);
}

void emphasiseFrame(platform::Video& video, ScreenState& state) { setEmphasisColour(video, state); }

// Operating screen.

constexpr BoxRect kOperatingBoxes[] = {
    {1, 11, 1, 42}, {12, 24, 1, 25}, {12, 24, 26, 42}, {1, 24, 44, 80}};

constexpr VerticalRun kOperatingRuns[] = {
    {2, 8, 22, kDoubleVertical},
    {4, 23, 62, kSingleVertical},
    {15, 17, 34, kFullBlock},  // the bars' centre marks, never bright
    {21, 23, 34, kFullBlock},
};
// Runs 0 and 1 are dividers, 2 and 3 the centre marks. A divider added to the table must go before
// the marks and raise this index.
constexpr std::size_t kFirstNormalRun = 2;

const Piece kOperatingSeparators[] = {
    {9, 1, line(kDoubleLeftT, kDoubleHorizontal, 40, kDoubleRightT)},
    {5, 1, line(kDoubleLeftT, kDoubleHorizontal, 20, kDoubleRightT)},
    {3, 44, line(kSingleLeftT, kSingleHorizontal, 35, kSingleRightT)},
    {18, 26, line(kDoubleLeftT, kTick, 15, kDoubleRightT)},
    {24, 27, std::string(15, kTick)},
    {14, 26, line(kSingleLeftT, kSingleHorizontal, 15, kSingleRightT)},
    {20, 26, line(kSingleLeftT, kSingleHorizontal, 15, kSingleRightT)},
};

// Junctions and labels; the first kOperatingBrightItems are part of the frame.
const Piece kOperatingItems[] = {
    {10, 15, {kDoubleVertical}},
    {10, 28, {kDoubleVertical}},
    {9, 15, {kDoubleTopT}},
    {9, 28, {kDoubleTopT}},
    {11, 15, {kDoubleBottomT}},
    {11, 28, {kDoubleBottomT}},
    {9, 22, {kDoubleBottomT}},
    {1, 22, {kDoubleTopT}},
    {2, 8, "RECEIVE"},
    {6, 8, "TRANSMIT"},
    {14, 34, {kSingleTopT}},
    {20, 34, {kSingleTopT}},
    {24, 34, {kTick}},
    {18, 34, {kTick}},
    {3, 62, {kSingleTopT}},
    {24, 62, {kTick}},
    {10, 2, "Time"},
    {10, 29, "Date"},
    {2, 58, "MEMORIES"},
    {13, 33, "VBT"},
    {19, 32, "SLOPE"},
};
// Eight frame pieces, RECEIVE, TRANSMIT and six more frame pieces; "Time" at index 16 is the first
// normal item. An entry inserted before it means raising this number.
constexpr std::size_t kOperatingBrightItems = 16;

// Memory-files screen.

constexpr BoxRect kFilesBoxes[] = {{1, 11, 1, 15}, {12, 24, 1, 15}, {1, 24, 16, 80}};

constexpr VerticalRun kFilesRuns[] = {
    {4, 23, 32, kSingleVertical}, {4, 23, 64, kSingleVertical}, {2, 23, 48, kDoubleVertical}};

struct HorizontalRun {
  int row, firstColumn, lastColumn;
};
constexpr HorizontalRun kFilesLines[] = {{4, 2, 14},  {7, 2, 14},  {9, 2, 14},  {15, 2, 14},
                                         {18, 2, 14}, {21, 2, 14}, {3, 17, 47}, {3, 49, 79}};

constexpr int kFilesPanelRows[] = {4, 7, 9, 15, 18, 21};

std::vector<Piece> filesItems() {
  std::vector<Piece> items = {
      {24, 48, {kDoubleBottomT}}, {1, 48, {kDoubleTopT}},   {3, 16, {kSingleLeftT}},
      {3, 48, {kCross}},          {3, 80, {kSingleRightT}}, {3, 32, {kSingleTopT}},
      {3, 64, {kSingleTopT}},     {24, 64, {kTick}},        {24, 32, {kTick}},
  };
  for (int row : kFilesPanelRows) items.push_back({row, 1, {kSingleLeftT}});
  for (int row : kFilesPanelRows) items.push_back({row, 15, {kSingleRightT}});
  return items;
}
// 9 fixed junctions + 6 left + 6 right = 21, the whole list. A row added to kFilesPanelRows adds
// two pieces and needs 23 here, or the last two come out in normal colours. With a list shorter
// than this number the switch to normal never happens, and the labels keep the frame's colour.
constexpr std::size_t kFilesBrightItems = 21;

const Piece kFilesLabels[] = {{2, 18, "CURRENT MEMORY FILE"},
                              {2, 50, "RESERVE MEMORY FILE"},
                              {8, 2, "Time"},
                              {10, 2, "Date"}};

}  // namespace

void redrawScreen(platform::Video& video, ScreenState& state) {
  if (state.displayMode == DisplayMode::MemoryFiles) {
    drawFilesScreen(video, state);
    return;
  }
  drawOperatingFrame(video, state);
  drawMemoryTable(video, state);
}

void drawOperatingFrame(platform::Video& video, ScreenState& state) {
  // Comes before any colour change, so the emblem keeps the pair that was current on entry.
  drawEmblem(video);
  emphasiseIfIntensity(video, state);
  for (const BoxRect& b : kOperatingBoxes) drawDoubleBox(video, b);
  for (std::size_t i = 0; i < std::size(kOperatingRuns); ++i) {
    if (i == kFirstNormalRun) setNormalColour(video, state);
    drawRun(video, kOperatingRuns[i]);
  }
  emphasiseFrame(video, state);
  // Separators go down before the items, whose T-pieces replace single cells of them, as at (9,
  // 22).
  for (const Piece& p : kOperatingSeparators) drawPiece(video, p);
  for (std::size_t i = 0; i < std::size(kOperatingItems); ++i) {
    if (i == kOperatingBrightItems) setNormalColour(video, state);
    drawPiece(video, kOperatingItems[i]);
  }
  drawVbtBar(video, state, state.vbtSetting);
  drawSlopeBars(video, state, state.slopeLow, state.slopeHigh);
}

void drawFilesScreen(platform::Video& video, ScreenState& state) {
  emphasiseIfIntensity(video, state);
  for (const BoxRect& b : kFilesBoxes) drawDoubleBox(video, b);
  for (const VerticalRun& r : kFilesRuns) drawRun(video, r);
  // Both columns are included, hence the + 1: {4, 2, 14} gives 13 characters between the box edges
  // at 1 and 15.
  for (const HorizontalRun& h : kFilesLines)
    printAt(
        video, h.row, h.firstColumn,
        std::string(static_cast<std::size_t>(h.lastColumn - h.firstColumn + 1), kSingleHorizontal));
  const std::vector<Piece> items = filesItems();
  for (std::size_t i = 0; i < items.size(); ++i) {
    drawPiece(video, items[i]);
    if (i + 1 == kFilesBrightItems) setNormalColour(video, state);
  }
  for (const Piece& p : kFilesLabels) drawPiece(video, p);
  // Calling an empty std::function throws, so the hook is tested first.
  if (state.forgetFilesScreenTexts) state.forgetFilesScreenTexts();
  drawFilesScreenEntries(video, state);
}

void restoreMenuPanel(platform::Video& video, ScreenState& state) {
  // The emblem covers only columns 7 to 20 of the interior's 2 to 24, so pop-up text beside it has
  // to be blanked first.
  clearBoxInterior(video, kMenuPanel);
  drawEmblem(video);
  emphasiseFrame(video, state);
  drawDoubleBox(video, kMenuPanel);
  setNormalColour(video, state);
}

}  // namespace screen
