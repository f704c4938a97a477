/*
 * Converts a frequency between hertz, wire text and display text. Pieces are cut at positions
 * counted from 1 and filled to their width, so short input shifts nothing. The strict reader
 * checks the shape first, then reuses the lenient conversion.
 */
#include "files/frequency_forms.h"

#include <cstdint>

#include "text/basic_text.h"

namespace files {

namespace {

// Characters pos .. pos+len-1, blanks where the text has none.
std::string cut(std::string_view s, long pos, long len) {
  return text::fitRight(text::mid(s, pos, len), static_cast<std::size_t>(len));
}

constexpr long kWireLength = 11;

bool isDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

std::string formatFrequencyText(std::string_view text, long p) {
  std::string display = cut(text, p, 2) + "." + cut(text, p + 2, 3) + "." + cut(text, p + 5, 2);
  if (display[0] == '0') display[0] = ' ';
  return display;
}

std::string displayToWireFrequency(std::string_view display) {
  std::string form = cut(display, 1, 9);
  if (form[0] == ' ') form[0] = '0';
  return "000" + text::mid(form, 1, 2) + text::mid(form, 4, 3) + text::mid(form, 8, 2) + "0";
}

std::optional<std::int64_t> strictHertzOfDisplay(std::string_view display) {
  // The length test comes first because the lines below index up to display[8].
  if (display.size() != 9) return std::nullopt;
  if (display.find_first_not_of(' ') == std::string_view::npos) return 0;
  if (display[2] != '.' || display[6] != '.') return std::nullopt;
  if (display[0] != ' ' && !isDigit(display[0])) return std::nullopt;
  for (int i : {1, 3, 4, 5, 7, 8})
    if (!isDigit(display[i])) return std::nullopt;
  // Eleven digits are certain here: " 7.050.12" becomes "00007050120", which reads as 7050120.
  return text::integerValue(displayToWireFrequency(display));
}

std::string displayFormOf(std::int64_t hertz) {
  // 7050129 pads to "00007050129"; cutting from position 4 passes over the top three digits and
  // stops before the final 9.
  return formatFrequencyText(text::padLeft(text::decimalText(hertz), kWireLength, '0'), 4);
}

std::int64_t displayedHertz(std::int64_t hertz) { return hertz % 100'000'000 / 10 * 10; }

}  // namespace files
