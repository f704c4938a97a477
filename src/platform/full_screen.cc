/*
 * Keeps a grid of character cells, row by row in one vector, with rows and columns counted from 1.
 * resize and put raise generation_ when something really changes, so equal values mean an
 * unchanged screen. Positions off the screen are ignored when writing and read as a default cell.
 */
#include "platform/full_screen.h"

#include <algorithm>

namespace platform {

void FullScreen::resize(ScreenSize size) {
  size.rows = std::max(size.rows, kRows);
  size.columns = std::max(size.columns, kColumns);
  // Compared after the minimum is applied, so asking for 10 x 40 on a 25 x 80 screen keeps its
  // contents.
  if (size == size_) return;
  size_ = size;
  cells_.assign(static_cast<std::size_t>(size.rows) * static_cast<std::size_t>(size.columns),
                Cell{});
  ++generation_;
}

void FullScreen::put(int row, int column, std::string_view cp437, std::uint8_t attr) {
  if (row < 1 || row > size_.rows || column < 1) return;
  // On 80 columns, row 2 starts at index 80, and its column 3 is index 82.
  std::size_t start = static_cast<std::size_t>(row - 1) * static_cast<std::size_t>(size_.columns);
  for (char c : cp437) {
    if (column > size_.columns) break;
    Cell& cell = cells_[start + static_cast<std::size_t>(column - 1)];
    Cell now{static_cast<std::uint8_t>(c), attr};
    if (cell != now) {
      cell = now;
      ++generation_;
    }
    ++column;
  }
}

Cell FullScreen::cell(int row, int column) const {
  if (row < 1 || row > size_.rows || column < 1 || column > size_.columns) return Cell{};
  return cells_[static_cast<std::size_t>(row - 1) * static_cast<std::size_t>(size_.columns) +
                static_cast<std::size_t>(column - 1)];
}

std::string FullScreen::rowText(int row) const {
  std::string s;
  if (row < 1 || row > size_.rows) return s;
  for (int c = 1; c <= size_.columns; ++c) s += static_cast<char>(cell(row, c).ch);
  return s;
}

}  // namespace platform
