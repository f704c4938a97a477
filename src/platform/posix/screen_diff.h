#pragma once
// What the terminal must be sent to go from the page it shows to the page wanted: the
// runs of changed cells, row by row. Kept apart from curses so it can be checked alone.

#include <vector>

#include "platform/video.h"

namespace platform::posix {

struct CellRun {
  int row;     // 0-based
  int column;  // 0-based
  int length;
  bool operator==(const CellRun&) const = default;
};

// Changed cells of `after` against `before`; every row whole when before is null.
std::vector<CellRun> changedRuns(const Page* before, const Page& after);

}  // namespace platform::posix
