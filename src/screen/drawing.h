#pragma once
// Colours, off-screen drawing and the primitives every drawing goes through. A multi-step
// picture is drawn on page 1 and copied to page 0 in one go, so the operator never sees
// it half done; the plain black-and-white schemes draw straight onto page 0.

#include <exception>
#include <string_view>

#include "platform/video.h"
#include "screen/screen_state.h"

namespace screen {

// Frame characters (code page 437).
namespace cp437 {
inline constexpr char kTopLeft = '\xC9';
inline constexpr char kTopRight = '\xBB';
inline constexpr char kBottomLeft = '\xC8';
inline constexpr char kBottomRight = '\xBC';
inline constexpr char kDoubleHorizontal = '\xCD';
inline constexpr char kDoubleVertical = '\xBA';
inline constexpr char kDoubleLeftT = '\xCC';   // ╠
inline constexpr char kDoubleRightT = '\xB9';  // ╣
inline constexpr char kSingleLeftT = '\xC7';   // ╟
inline constexpr char kSingleRightT = '\xB6';  // ╢
inline constexpr char kSingleHorizontal = '\xC4';
inline constexpr char kSingleVertical = '\xB3';
inline constexpr char kDoubleTopT = '\xCB';     // ╦
inline constexpr char kDoubleBottomT = '\xCA';  // ╩
inline constexpr char kSingleTopT = '\xC2';     // ┬
inline constexpr char kTick = '\xCF';           // ╧
inline constexpr char kCross = '\xD7';          // ╫
inline constexpr char kFullBlock = '\xDB';
inline constexpr char kLowerHalf = '\xDC';
inline constexpr char kUpperHalf = '\xDF';
inline constexpr char kLeftHalf = '\xDD';
inline constexpr char kRightHalf = '\xDE';
inline constexpr char kLightShade = '\xB0';
inline constexpr char kMediumShade = '\xB1';
inline constexpr char kDarkShade = '\xB2';
}  // namespace cp437

// Every colour change sets foreground and background together (the border, where there
// is one, follows the background).
void setNormalColour(platform::Video& video, ScreenState& state);
// The emphasis pair under intensity; under reverse video the normal pair, so that frames,
// titles and prompts are never reversed.
void setEmphasisColour(platform::Video& video, ScreenState& state);
// The emphasis pair under either style: what is highlighted (the current memory entry,
// the active source rows, the live panel, the tuned frequency) is reversed under reverse
// video.
void setHighlightColour(platform::Video& video, ScreenState& state);

void beginOffscreen(platform::Video& video, const ScreenState& state);
void endOffscreen(platform::Video& video, const ScreenState& state);

// A picture drawn off screen for its lifetime and shown at once when it ends, or earlier
// by show(). A drawing abandoned half way (a failed read) is left unshown; when the
// process ends inside it, nothing more is shown.
class OffscreenDrawing {
 public:
  OffscreenDrawing(platform::Video& video, const ScreenState& state);
  ~OffscreenDrawing();
  OffscreenDrawing(const OffscreenDrawing&) = delete;
  OffscreenDrawing& operator=(const OffscreenDrawing&) = delete;
  void show();
  void abandon() { pending_ = false; }

 private:
  platform::Video& video_;
  const ScreenState& state_;
  int exceptionsBefore_;
  bool pending_ = true;
};

void moveTo(platform::Video& video, int row, int column);
void moveToShowingCursor(platform::Video& video, int row, int column);
// moveTo, then print the CP437 text in the current colour.
void printAt(platform::Video& video, int row, int column, std::string_view text);

// The frame on the rectangle's edge and the blanks inside it, in the current colour.
void drawDoubleBox(platform::Video& video, const BoxRect& box);
void clearBoxInterior(platform::Video& video, const BoxRect& box);

}  // namespace screen
