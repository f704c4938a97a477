#pragma once
// A screen of the terminal's own size, for a program that uses all the room a larger
// terminal gives (varnspot's list). It is never below 80 x 25: a smaller terminal shows
// a request to be made larger instead. No cursor is shown on it. varnmain keeps Video.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/video.h"

namespace platform {

struct ScreenSize {
  int rows = kRows;
  int columns = kColumns;
  bool operator==(const ScreenSize&) const = default;
};

class FullScreen {
 public:
  FullScreen() { resize({}); }

  // Blanks the screen at the new size when it differs (each side at least 80 x 25).
  void resize(ScreenSize size);
  ScreenSize size() const { return size_; }
  int rows() const { return size_.rows; }
  int columns() const { return size_.columns; }

  // Writes CP437 bytes from (row, column) on in one colour attribute; what would go past
  // the row's end or off the screen is left out.
  void put(int row, int column, std::string_view cp437, std::uint8_t attr);
  Cell cell(int row, int column) const;
  std::string rowText(int row) const;  // exactly columns() bytes; "" off the screen
  // Bumped on every change, so that a renderer can tell nothing has.
  std::uint64_t generation() const { return generation_; }

 private:
  ScreenSize size_{0, 0};
  std::vector<Cell> cells_;  // row by row
  std::uint64_t generation_ = 1;
};

}  // namespace platform
