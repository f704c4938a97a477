/*
 * Turns PC text attributes into curses colours and styles, and hands out colour pairs on demand.
 * styleFor picks the look by the terminal's colour count; pairFor then numbers a foreground and
 * background.
 */
#include "platform/posix/colour_map.h"

namespace platform::posix {

short cursesColour(int pc) {
  pc &= 0x0F;
  // Yellow, 14 (binary 1110), becomes 11 (1011).
  return static_cast<short>((pc & 0x0A) | ((pc & 1) << 2) | ((pc & 4) >> 2));
}

CellStyle styleFor(std::uint8_t attribute, int colours) {
  const int fg = attribute & 0x0F, bg = attribute >> 4;
  CellStyle style;
  if (colours <= 0) {
    style.bold = fg >= 8;
    style.reverse = bg != 0;
    return style;
  }
  if (colours >= 16) {
    style.foreground = cursesColour(fg);
    style.background = cursesColour(bg);
    return style;
  }
  style.foreground = cursesColour(fg & 7);
  style.background = cursesColour(bg & 7);
  style.bold = fg >= 8;
  return style;
}

short ColourPairs::pairFor(short foreground, short background) {
  if (foreground < 0 || foreground > 15 || background < 0 || background > 15) return 0;
  short& pair = pairs_[static_cast<std::size_t>(foreground)][static_cast<std::size_t>(background)];
  // The number is used up only when init succeeds; otherwise a later call tries again.
  if (pair == 0 && next_ < maxPairs_ && init_(next_, foreground, background)) pair = next_++;
  return pair;
}

void ColourPairs::reset() {
  pairs_ = {};
  next_ = 1;
}

}  // namespace platform::posix
