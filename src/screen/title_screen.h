#pragma once
// The title shown while the program starts: rows 1 to 21, the name in large block
// letters, what the program is for and what the keys do. The box on rows 22 to 25 and
// the prompt in it are the start-up's.

#include <array>
#include <string>

#include "platform/video.h"
#include "screen/screen_state.h"

namespace screen {

inline constexpr int kTitleRows = 21;

// The rows as CP437 text, 80 characters each.
const std::array<std::string, kTitleRows>& titleRows();

// Writes every cell of rows 1 to 21 in the current colour.
void drawTitleScreen(platform::Video& video, ScreenState& state);

}  // namespace screen
