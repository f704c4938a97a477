#pragma once
// PC text colours on a curses terminal. The PC numbers its colours blue = 1, red = 4;
// curses (ANSI) the other way round, so bits 0 and 2 swap. Bright colours need a
// 16-colour terminal; on 8 colours a bright foreground is bold and a bright background
// is its base colour.

#include <array>
#include <cstdint>
#include <functional>

namespace platform::posix {

// The curses colour number of PC colour 0..15 on a 16-colour terminal.
short cursesColour(int pc);

struct CellStyle {
  short foreground = 7;  // curses colour numbers
  short background = 0;
  bool bold = false;
  bool reverse = false;    // without colour: a background brighter than its text
  bool underline = false;  // without colour: bright text on such a background
};

// How a PC attribute (background << 4 | foreground) looks on a terminal with `colours`
// colours (0 when it has none). Without colour, light text on dark shows plain and dark
// on light reversed, so that a pair and its swap, the reverse-video highlight, always
// differ; a bright foreground, the intensity highlight, is bold, and underlined as well
// where reverse video would hide the bold.
CellStyle styleFor(std::uint8_t attribute, int colours);

// Colour pairs, made when first used. init makes pair n (1..) of fg on bg and says
// whether it could; a pair that cannot be made shows as pair 0.
class ColourPairs {
 public:
  using Init = std::function<bool(short pair, short foreground, short background)>;
  ColourPairs(int maxPairs, Init init) : maxPairs_(maxPairs), init_(std::move(init)) {}

  short pairFor(short foreground, short background);
  // Forgets every pair (after the terminal's colours were set up again).
  void reset();

 private:
  int maxPairs_;
  Init init_;
  short next_ = 1;
  std::array<std::array<short, 16>, 16> pairs_{};  // 0: not made yet
};

}  // namespace platform::posix
