#pragma once
// Reading cells back for the drawing tests.

#include <cstdint>
#include <string>

#include "platform/video.h"
#include "screen/screen_state.h"

namespace screen::testing {

inline char charAt(const platform::Video& v, int row, int column, int page = 0) {
  return static_cast<char>(v.cell(page, row, column).ch);
}

inline std::uint8_t attrAt(const platform::Video& v, int row, int column, int page = 0) {
  return v.cell(page, row, column).attr;
}

inline std::uint8_t attrOf(ColourPair p) { return static_cast<std::uint8_t>((p.bg << 4) | p.fg); }

// Columns first..last of a row on a page.
inline std::string textAt(const platform::Video& v, int row, int first, int last, int page = 0) {
  return v.rowText(page, row).substr(static_cast<std::size_t>(first - 1),
                                     static_cast<std::size_t>(last - first + 1));
}

inline ScreenState makeState(bool reverseStyle, int fg = 7, int bg = 1, bool plain = false) {
  ScreenState s;
  applyColourScheme(s, ColourScheme{fg, bg, reverseStyle, plain});
  return s;
}

// A set whose entries are recognisable by channel: full "nn" + 15 x c, compact "nn" + 13 x c.
inline MemoryEntryTexts makeSet(char c) {
  MemoryEntryTexts set;
  for (int n = 0; n < kMemoryCount; ++n) {
    std::string nn = n < 10 ? "0" : "";
    nn += std::to_string(n);
    set.full[static_cast<std::size_t>(n)] = nn + std::string(15, c);
    set.compact[static_cast<std::size_t>(n)] = nn + std::string(13, c);
  }
  return set;
}

}  // namespace screen::testing
