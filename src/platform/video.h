#pragma once
// The PC text screen: two 80 x 25 pages of cells (a code-page-437 byte and a PC colour
// attribute), a cursor, the current colour, a page drawn on and a page shown. Drawing
// changes cells only; the terminal layer turns the shown page into output.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

inline constexpr int kRows = 25;
inline constexpr int kColumns = 80;

struct Cell {
  std::uint8_t ch = ' ';
  std::uint8_t attr = 0x07;  // background << 4 | foreground, PC colours
  bool operator==(const Cell&) const = default;
};

using Page = std::array<std::array<Cell, kColumns>, kRows>;

class Video {
 public:
  Video();

  // Colours 0..15; the attribute is background << 4 | foreground.
  void setColour(int foreground, int background);
  std::uint8_t attribute() const { return attr_; }
  int foreground() const { return attr_ & 0x0F; }
  int background() const { return attr_ >> 4; }

  // Cursor position (row 1..25, column 1..80); positions outside are clamped.
  void locate(int row, int column);
  void showCursor(bool visible);
  int cursorRow() const { return row_; }
  int cursorColumn() const { return column_; }
  bool cursorVisible() const { return cursorVisible_; }

  // Writes CP437 bytes at the cursor on the drawing page in the current colour; the
  // cursor moves on, to the next row after column 80. Nothing is written past (25, 80).
  void print(std::string_view cp437);
  // Fills the drawing page with blanks in the current colour; cursor to (1, 1).
  void clear();

  void copyPage(int from, int to);
  void setDrawPage(int page);
  void setShownPage(int page);
  int drawPage() const { return drawPage_; }
  int shownPage() const { return shownPage_; }

  const Page& page(int n) const { return pages_[static_cast<std::size_t>(n & 1)]; }
  const Page& shown() const { return page(shownPage_); }
  Cell cell(int page, int row, int column) const;
  // One row of a page as its CP437 bytes (80 of them), for tests and diagnostics.
  std::string rowText(int page, int row) const;
  // Bumped on every change that may alter what the shown page looks like, cursor included.
  std::uint64_t generation() const { return generation_; }

 private:
  Page& drawing() { return pages_[static_cast<std::size_t>(drawPage_)]; }
  void touch(int page) {
    if (page == shownPage_) ++generation_;
  }

  std::array<Page, 2> pages_{};
  std::uint8_t attr_ = 0x07;
  int row_ = 1, column_ = 1;
  bool cursorVisible_ = false;
  int drawPage_ = 0, shownPage_ = 0;
  std::uint64_t generation_ = 1;
};

}  // namespace platform
