#include "spot/spot_words.h"

#include "text/basic_text.h"

namespace spot {

std::string kilohertzText(std::int64_t hertz) {
  return std::to_string(hertz / 1000) + "." + std::to_string(hertz % 1000 / 100);
}

std::string megahertzWords(std::int64_t hertz) {
  std::string fraction = text::padLeft(std::to_string(hertz % 1'000'000 / 10), 5, '0');
  while (fraction.size() > 3 && fraction.back() == '0') fraction.pop_back();
  return std::to_string(hertz / 1'000'000) + "." + fraction;
}

std::string spokenSpot(const Entry& e) {
  return e.spot.dx + ", " + megahertzWords(e.spot.hertz) + " " + e.mode.spoken + ", spotted by " + e.spot.spotter;
}

std::string spotRow(const Entry& e, std::size_t width) {
  std::string row = text::fitRight(e.spot.time, 6) + text::padLeft(kilohertzText(e.spot.hertz), 8) + "  " +
                    text::fitRight(e.spot.dx, 13) + text::fitRight(e.spot.spotter, 11) +
                    text::fitRight(e.mode.spoken, 8) + e.spot.comment;
  return text::fitRight(row, width);
}

}  // namespace spot
