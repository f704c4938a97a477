/*
 * Looks up mode names and digits in one packed text of three-character entries, where an entry's
 * place is its digit.
 */
#include "files/mode_table.h"

#include "text/basic_text.h"

namespace files {

namespace {

constexpr int kModeCount = static_cast<int>(kModeTable.size()) / 3;

}  // namespace

std::string modeNameOf(int digit) {
  if (digit < 0 || digit >= kModeCount) return "   ";
  // mid counts from 1, so digit 3 starts at character 10, "CW ".
  return text::mid(kModeTable, 3L * digit + 1, 3);
}

std::string modeDigitOf(std::string_view name) {
  if (name.size() <= 3) {
    for (int digit = 0; digit < kModeCount; ++digit) {
      // The lowest matching digit wins: "F" gives 4 (FM), not 6 (FSK).
      if (modeNameOf(digit).starts_with(name)) return text::decimalText(digit);
    }
  }
  return "0";
}

int namedModeDigit(int digit) { return digit > 0 && digit < kModeCount ? digit : 0; }

}  // namespace files
