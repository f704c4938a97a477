/*
 * Builds spoken phrases from integers and screen text by plain string work, with no state kept
 * between calls.
 */
#include "core/spoken_words.h"

#include <cstdlib>

namespace core {

std::string spokenFrequency(std::int64_t hertz) {
  if (hertz < 0) hertz = 0;
  // 7050120 leaves 50120, padded to "050120" and then stripped to "05012"; without the padding it
  // would read as 7.5012.
  std::string fraction = std::to_string(hertz % 1000000);
  fraction.insert(0, 6 - fraction.size(), '0');
  while (fraction.size() > 3 && fraction.back() == '0') fraction.pop_back();
  return std::to_string(hertz / 1000000) + "." + fraction + " MHz";
}

std::string spokenOffset(std::int64_t hertz) {
  std::int64_t size = std::llabs(hertz);
  // Digits below 10 Hz are cut off, not rounded: 57 gives "05".
  std::string hundredths = std::to_string(size / 10 % 100);
  if (hundredths.size() < 2) hundredths.insert(0, 1, '0');
  std::string words = std::to_string(size / 1000) + "." + hundredths + " kHz";
  if (hertz > 0) return "plus " + words;
  if (hertz < 0) return "minus " + words;
  return words;
}

std::string spokenChoices(const std::string* words, std::size_t count) {
  std::string list;
  for (std::size_t i = 0; i < count; ++i) {
    if (i > 0) list += (i + 1 == count) ? ", or " : ", ";
    list += words[i];
  }
  return list;
}

std::string plainWords(std::string_view screenText) {
  std::string out;
  bool blank = false;
  for (char c : screenText) {
    // Plain char may be signed, which would make the codes from 0xB0 up negative and miss the
    // ranges below.
    auto byte = static_cast<unsigned char>(c);
    // Control characters, and the line and block characters of code page 437.
    bool drawing = byte < 0x20 || (byte >= 0xB0 && byte <= 0xDF) || byte == 0xFE;
    if (c == ' ' || drawing) {
      // A blank is only remembered here and written before the next kept character, so none leads
      // or trails.
      blank = !out.empty();
      continue;
    }
    if (blank) out += ' ';
    blank = false;
    out += c;
  }
  return out;
}

}  // namespace core
