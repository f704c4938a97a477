/*
 * Converts frequencies between display and wire text by cutting at fixed positions counted from 1;
 * offsets are added in hertz on the wire form.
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

}  // namespace

std::string formatFrequencyText(std::string_view text, long p) {
  std::string display = cut(text, p, 2) + "." + cut(text, p + 2, 3) + "." + cut(text, p + 5, 2);
  if (display[0] == '0') display[0] = ' ';
  return display;
}

std::string displayToWireFrequency(std::string_view display) {
  std::string form = cut(display, 1, 9);
  if (form[0] == ' ') form[0] = '0';
  // Starts 1, 4 and 8 step over the dots at 3 and 7.
  return "000" + text::mid(form, 1, 2) + text::mid(form, 4, 3) + text::mid(form, 8, 2) + "0";
}

std::string applyOffset(std::string_view display, std::int64_t offsetHz) {
  // 14.000.00 with -10 gives 13999990 hertz, padded to 00013999990 and cut from 4 as 13.999.99.
  std::int64_t hertz = text::integerValue(displayToWireFrequency(display)) + offsetHz;
  std::string wire = text::padLeft(text::decimalText(hertz), kWireLength, '0');
  return formatFrequencyText(wire, 4);
}

}  // namespace files
