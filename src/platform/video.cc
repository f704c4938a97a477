/*
 * Keeps two pages of character cells with one cursor and one colour between them. Drawing goes to
 * the drawing page, and a change counter tells a renderer when the shown page or the cursor may
 * look different.
 */
#include "platform/video.h"

#include <algorithm>

namespace platform {

Video::Video() {
  for (auto& p : pages_)
    for (auto& r : p) r.fill(Cell{});
}

void Video::setColour(int foreground, int background) {
  // Each colour is cut to four bits: foreground 14 on background 1 gives 0x1E.
  attr_ = static_cast<std::uint8_t>(((background & 0x0F) << 4) | (foreground & 0x0F));
}

// The cursor put back where it is changes nothing a renderer must redraw.
void Video::locate(int row, int column) {
  row = std::clamp(row, 1, kRows);
  column = std::clamp(column, 1, kColumns);
  // Compared after clamping, so repeating a position off the screen is no change either.
  if (row == row_ && column == column_) return;
  row_ = row;
  column_ = column;
  ++generation_;
}

void Video::showCursor(bool visible) {
  if (visible == cursorVisible_) return;
  cursorVisible_ = visible;
  ++generation_;
}

void Video::print(std::string_view cp437) {
  Page& p = drawing();
  for (char c : cp437) {
    if (row_ > kRows) break;
    p[static_cast<std::size_t>(row_ - 1)][static_cast<std::size_t>(column_ - 1)] =
        Cell{static_cast<std::uint8_t>(c), attr_};
    if (++column_ > kColumns) {
      if (row_ == kRows) {  // the last cell: stay there
        column_ = kColumns;
        break;
      }
      column_ = 1;
      ++row_;
    }
  }
  touch(drawPage_);
  // The cursor is common to both pages, so this counts even for the hidden page. On the shown page
  // the counter moves by two: compare it for difference only.
  ++generation_;
}

void Video::clear() {
  for (auto& r : drawing()) r.fill(Cell{' ', attr_});
  row_ = 1;
  column_ = 1;
  touch(drawPage_);
  ++generation_;
}

void Video::copyPage(int from, int to) {
  pages_[static_cast<std::size_t>(to & 1)] = pages_[static_cast<std::size_t>(from & 1)];
  touch(to & 1);
}

void Video::setDrawPage(int page) { drawPage_ = page & 1; }

void Video::setShownPage(int page) {
  shownPage_ = page & 1;
  ++generation_;
}

Cell Video::cell(int page, int row, int column) const {
  // Reading outside the screen gives a default blank; it is not clamped as locate is.
  if (row < 1 || row > kRows || column < 1 || column > kColumns) return Cell{};
  return this->page(page)[static_cast<std::size_t>(row - 1)][static_cast<std::size_t>(column - 1)];
}

std::string Video::rowText(int page, int row) const {
  std::string s;
  if (row < 1 || row > kRows) return s;
  for (const Cell& c : this->page(page)[static_cast<std::size_t>(row - 1)])
    s += static_cast<char>(c.ch);
  return s;
}

}  // namespace platform
