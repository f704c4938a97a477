/*
 * Reads from whichever page is shown at the call.
 */
#include "harness/shown_screen.h"

namespace harness {

std::string shownRow(const platform::Video& video, int row) {
  return video.rowText(video.shownPage(), row);
}

std::string shownText(const platform::Video& video, int row, int column, int length) {
  // Column 1 is offset 0 of the row's string.
  return shownRow(video, row)
      .substr(static_cast<std::size_t>(column - 1), static_cast<std::size_t>(length));
}

}  // namespace harness
