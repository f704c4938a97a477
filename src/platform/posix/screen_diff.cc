/*
 * Compares two pages cell by cell and lists the stretches that differ, top row first and left to
 * right, with no run crossing a row's end.
 */
#include "platform/posix/screen_diff.h"

namespace platform::posix {

std::vector<CellRun> changedRuns(const Page* before, const Page& after) {
  std::vector<CellRun> runs;
  for (int r = 0; r < kRows; ++r) {
    const auto& row = after[static_cast<std::size_t>(r)];
    if (!before) {
      runs.push_back({r, 0, kColumns});
      continue;
    }
    const auto& old = (*before)[static_cast<std::size_t>(r)];
    int c = 0;
    while (c < kColumns) {
      if (row[static_cast<std::size_t>(c)] == old[static_cast<std::size_t>(c)]) {
        ++c;
        continue;
      }
      int start = c;
      while (c < kColumns &&
             !(row[static_cast<std::size_t>(c)] == old[static_cast<std::size_t>(c)]))
        ++c;
      // With columns 10 to 12 changed, c stops at 13 and the length is 3.
      runs.push_back({r, start, c - start});
    }
  }
  return runs;
}

}  // namespace platform::posix
