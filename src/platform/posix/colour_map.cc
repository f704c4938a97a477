/*
 * Translates PC text attributes into curses colours and styles, and numbers colour pairs as they
 * are first asked for.
 */
#include "platform/posix/colour_map.h"

namespace platform::posix {
namespace {

// How bright each PC colour looks (luma of the VGA palette, 0 to 255).
constexpr int kBrightness[16] = {0,  19,  100, 119, 51,  70,  101, 170,
                                 85, 104, 184, 204, 136, 155, 235, 255};

}  // namespace

short cursesColour(int pc) {
  pc &= 0x0F;
  // Bits 1 and 3 stay in place. PC colour 9 (binary 1001) keeps 8 and moves its 1 to 4, giving 12.
  return static_cast<short>((pc & 0x0A) | ((pc & 1) << 2) | ((pc & 4) >> 2));
}

CellStyle styleFor(std::uint8_t attribute, int colours) {
  const int fg = attribute & 0x0F, bg = attribute >> 4;
  CellStyle style;
  if (colours <= 0) {
    // Attribute 0x70 has background 170 against text 0 and is reversed; 0x07 is not.
    style.reverse = kBrightness[bg] > kBrightness[fg];
    style.bold = fg >= 8;
    style.underline = style.bold && style.reverse;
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
  // next_ moves on only when init succeeds; after a failure the entry stays 0 and the next call
  // tries again.
  if (pair == 0 && next_ < maxPairs_ && init_(next_, foreground, background)) pair = next_++;
  return pair;
}

void ColourPairs::reset() {
  pairs_ = {};
  next_ = 1;
}

}  // namespace platform::posix
