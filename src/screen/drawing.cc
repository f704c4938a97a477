/*
 * Sets colours, switches between the two video pages and draws text and boxes at given positions.
 * The colour setters go through apply and the box drawing through printAt, so colour and cursor
 * are each handled in one place. A box takes whatever colour was set last, so callers choose the
 * colour first.
 */
#include "screen/drawing.h"

#include <string>

namespace screen {

namespace {

// state.current is kept in step with the video's colour; setting the colour elsewhere would leave
// it stale.
void apply(platform::Video& video, ScreenState& state, ColourPair pair) {
  state.current = pair;
  video.setColour(pair.fg, pair.bg);
}

// A zero or negative count gives an empty string; converted directly to size_t, -7 would become a
// huge length.
std::string run(char c, int count) { return std::string(count > 0 ? std::size_t(count) : 0, c); }

}  // namespace

void setNormalColour(platform::Video& video, ScreenState& state) {
  apply(video, state, state.normal);
}

void setEmphasisColour(platform::Video& video, ScreenState& state) {
  apply(video, state, state.reverseStyle ? state.normal : state.emphasis);
}

void setHighlightColour(platform::Video& video, ScreenState& state) {
  apply(video, state, state.emphasis);
}

void beginOffscreen(platform::Video& video, const ScreenState& state) {
  if (state.plain) return;
  // Page 1 must start as a copy of what is shown, because endOffscreen copies the whole page back.
  video.copyPage(0, 1);
  video.setDrawPage(1);
}

void endOffscreen(platform::Video& video, const ScreenState& state) {
  if (state.plain) return;
  video.copyPage(1, 0);
  video.setDrawPage(0);
  video.setShownPage(0);
}

OffscreenDrawing::OffscreenDrawing(platform::Video& video, const ScreenState& state)
    : video_(video), state_(state), exceptionsBefore_(std::uncaught_exceptions()) {
  beginOffscreen(video, state);
}

OffscreenDrawing::~OffscreenDrawing() {
  // Compares counts rather than testing for zero, so a drawing begun while another exception is
  // already unwinding is still shown if it ends normally.
  if (std::uncaught_exceptions() == exceptionsBefore_) show();
}

void OffscreenDrawing::show() {
  if (pending_) endOffscreen(video_, state_);
  // Keeps the destructor from copying page 1 again after an early show().
  pending_ = false;
}

void moveTo(platform::Video& video, int row, int column) {
  video.locate(row, column);
  video.showCursor(false);
}

void moveToShowingCursor(platform::Video& video, int row, int column) {
  video.locate(row, column);
  video.showCursor(true);
}

void printAt(platform::Video& video, int row, int column, std::string_view text) {
  moveTo(video, row, column);
  video.print(text);
}

void drawDoubleBox(platform::Video& video, const BoxRect& b) {
  int width = b.right - b.left - 1;
  printAt(video, b.top, b.left,
          cp437::kTopLeft + run(cp437::kDoubleHorizontal, width) + cp437::kTopRight);
  const std::string side(1, cp437::kDoubleVertical);
  for (int row = b.top + 1; row <= b.bottom - 1; ++row) printAt(video, row, b.left, side);
  for (int row = b.top + 1; row <= b.bottom - 1; ++row) printAt(video, row, b.right, side);
  printAt(video, b.bottom, b.left,
          cp437::kBottomLeft + run(cp437::kDoubleHorizontal, width) + cp437::kBottomRight);
}

void clearBoxInterior(platform::Video& video, const BoxRect& b) {
  std::string blanks = run(' ', b.right - b.left - 1);
  // Without this, the loop would still move and hide the cursor while printing nothing.
  if (blanks.empty()) return;
  for (int row = b.top + 1; row <= b.bottom - 1; ++row) printAt(video, row, b.left + 1, blanks);
}

}  // namespace screen
