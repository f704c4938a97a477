#pragma once
// Code page 437, the PC's text-mode character set, as the terminal can show it: Unicode
// on a UTF-8 terminal, else the terminal's line-drawing set (ACS) or a plain ASCII look-alike.

#include <cstdint>
#include <optional>

namespace platform::posix::cp437 {

// The Unicode code point of the glyph the PC shows for this byte (0x01..0x1F and 0x7F
// are the PC's pictures, not controls).
char32_t toUnicode(std::uint8_t byte);

// The byte whose glyph is this code point, for typed characters beyond ASCII.
std::optional<std::uint8_t> fromUnicode(char32_t codePoint);

// For terminals without UTF-8: acs is the letter indexing curses' acs_map (NCURSES_ACS)
// when the line-drawing set has the shape, else 0; ascii is the look-alike to use when
// there is no such shape or the terminal lacks it.
struct Fallback {
  char ascii;
  char acs;
};
Fallback fallback(std::uint8_t byte);

}  // namespace platform::posix::cp437
