/*
 * Formats frequencies and spots as text, for the list and for speech. Rows and heads both pass
 * through columns, so a width changed there moves the two together. The frequency functions use
 * whole-number division, which cuts extra digits instead of rounding them.
 */
#include "spot/spot_words.h"

#include "text/basic_text.h"

namespace spot {

std::string kilohertzText(std::int64_t hertz) {
  return std::to_string(hertz / 1000) + "." + std::to_string(hertz % 1000 / 100);
}

std::string megahertzWords(std::int64_t hertz) {
  // For 7003500 Hz the remainder 3500 becomes 350, padded to "00350" and trimmed to "0035", giving
  // "7.0035". At least three decimals stay, so 14025000 gives "14.025".
  std::string fraction = text::padLeft(std::to_string(hertz % 1'000'000 / 10), 5, '0');
  while (fraction.size() > 3 && fraction.back() == '0') fraction.pop_back();
  return std::to_string(hertz / 1'000'000) + "." + fraction;
}

std::string spokenSpot(const Entry& e) {
  return e.spot.dx + ", " + megahertzWords(e.spot.hertz) + " " + e.mode.spoken + ", spotted by " +
         e.spot.spotter;
}

namespace {
// The columns of a row and their heads, in one place so that they line up.
std::string columns(std::string_view time, std::string_view kHz, std::string_view dx,
                    std::string_view spotter, std::string_view mode, std::string_view comment) {
  // The comment starts after 48 characters. padLeft does not cut, so a frequency text longer than
  // 8 would push the later columns right.
  return text::fitRight(time, 6) + text::padLeft(kHz, 8) + "  " + text::fitRight(dx, 13) +
         text::fitRight(spotter, 11) + text::fitRight(mode, 8) + std::string(comment);
}
}  // namespace

std::string spotRow(const Entry& e, std::size_t width) {
  return text::fitRight(columns(e.spot.time, kilohertzText(e.spot.hertz), e.spot.dx, e.spot.spotter,
                                e.mode.spoken, e.spot.comment),
                        width);
}

std::string columnHeads() {
  return columns("Time", "kHz", "DX call", "Spotter", "Mode", "Comment");
}

}  // namespace spot
