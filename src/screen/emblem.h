#pragma once
// The emblem that fills the idle menu panel: the radio's model number in block digits
// with the program's name below, eleven rows from (13, 7), fourteen columns wide.

#include <array>
#include <string_view>

#include "platform/video.h"

namespace screen {

inline constexpr int kEmblemTop = 13;
inline constexpr int kEmblemColumn = 7;
inline constexpr int kEmblemWidth = 14;

// The rows as CP437 text, each exactly kEmblemWidth characters.
const std::array<std::string_view, 11>& emblemRows();

// In the current colour; every cell of the emblem's rectangle is written.
void drawEmblem(platform::Video& video);

}  // namespace screen
