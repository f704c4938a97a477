#pragma once
// Reading what the operator sees: the shown page of a video, by row and column from 1.

#include <string>

#include "platform/video.h"

namespace harness {

// A row's 80 CP437 bytes.
std::string shownRow(const platform::Video& video, int row);
// length characters of a row from column (from 1), as CP437 bytes.
std::string shownText(const platform::Video& video, int row, int column, int length);

}  // namespace harness
