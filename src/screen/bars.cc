#include "screen/bars.h"

#include <algorithm>
#include <string>

#include "screen/drawing.h"

namespace screen {

namespace {

constexpr int kCentreColumn = 34;
constexpr int kMaxReach = 7;  // the 15 tick marks below the bars

// Blanks the three bar rows and draws the centre mark.
void clearBarRows(platform::Video& video, int topRow) {
  const std::string blanks(15, ' ');
  const std::string block(1, cp437::kFullBlock);
  for (int row = topRow; row < topRow + 3; ++row) printAt(video, row, 27, blanks);
  for (int row = topRow; row < topRow + 3; ++row) printAt(video, row, kCentreColumn, block);
}

// One side of a bar, n columns out from the centre in direction dir (-1 or +1).
void drawReach(platform::Video& video, int topRow, int n, int dir) {
  n = std::clamp(n, 0, kMaxReach);
  for (int k = 1; k <= n; ++k) {
    for (int row = topRow; row < topRow + 3; ++row) {
      char c = (k == n && row == topRow) ? cp437::kLowerHalf : cp437::kFullBlock;
      printAt(video, row, kCentreColumn + dir * k, std::string(1, c));
    }
  }
}

}  // namespace

void drawVbtBar(platform::Video& video, ScreenState& state, int v) {
  state.vbtSetting = v;
  setNormalColour(video, state);
  clearBarRows(video, 15);
  int n = (31 - v) / 4;
  drawReach(video, 15, n, -1);
  drawReach(video, 15, n, +1);
}

void drawSlopeBars(platform::Video& video, ScreenState& state, int low, int high) {
  state.slopeLow = low;
  state.slopeHigh = high;
  setNormalColour(video, state);
  clearBarRows(video, 21);
  drawReach(video, 21, low / 4, -1);
  drawReach(video, 21, high / 4, +1);
}

}  // namespace screen
