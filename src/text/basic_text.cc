/*
 * Cuts, pads, searches and reads numbers from text without throwing on short or malformed input.
 * Positions are signed and count from 1, so each function brings them into range before it turns
 * them into an unsigned index from 0. Missing text gives an empty string, a '\0' or 0, which lets
 * callers chain the calls without checking lengths first.
 */
#include "text/basic_text.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdlib>

namespace text {

// mid("ABCDE", 2, 3) is "BCD". Raising pos to 1 does not shorten len, so mid("ABC", 0, 2) is "AB".
std::string mid(std::string_view s, long pos, long len) {
  if (pos < 1) pos = 1;
  if (len <= 0 || pos > static_cast<long>(s.size())) return {};
  std::size_t start = static_cast<std::size_t>(pos - 1);
  // substr throws when the start is past the end, which the test above rules out; a length that is
  // too large is simply cut.
  return std::string(s.substr(start, static_cast<std::size_t>(len)));
}

std::string midToEnd(std::string_view s, long pos) {
  if (pos < 1) pos = 1;
  if (pos > static_cast<long>(s.size())) return {};
  return std::string(s.substr(static_cast<std::size_t>(pos - 1)));
}

std::string left(std::string_view s, long n) {
  if (n <= 0) return {};
  return std::string(s.substr(0, static_cast<std::size_t>(n)));
}

std::string right(std::string_view s, long n) {
  if (n <= 0) return {};
  std::size_t k = static_cast<std::size_t>(n);
  // Needed before the subtraction below, which would wrap around for a text shorter than k.
  if (k >= s.size()) return std::string(s);
  return std::string(s.substr(s.size() - k));
}

char charAt(std::string_view s, long pos) {
  if (pos < 1 || pos > static_cast<long>(s.size())) return '\0';
  return s[static_cast<std::size_t>(pos - 1)];
}

int digitValue(char c) { return (c >= '0' && c <= '9') ? c - '0' : 0; }

// A position outside the text gives '\0', which digitValue turns into 0.
int digitAt(std::string_view s, long pos) { return digitValue(charAt(s, pos)); }

// "14.275 MHz" collects the digits "14275" with fraction 3, and reading stops at the blank. A
// second point also ends the number, so "1.2.3" is 1.2.
double decimalValue(std::string_view s) {
  std::size_t i = 0;
  while (i < s.size() && s[i] == ' ') ++i;
  bool negative = false;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
  // Build the number from its digits as an integer and a power of ten, so that
  // "14.275" is exactly the nearest double to 14.275.
  std::string digits;
  long fraction = 0;
  bool seenPoint = false;
  for (; i < s.size(); ++i) {
    char c = s[i];
    if (c >= '0' && c <= '9') {
      digits += c;
      if (seenPoint) ++fraction;
    } else if (c == '.' && !seenPoint) {
      seenPoint = true;
    } else {
      break;
    }
  }
  if (digits.empty()) return 0.0;
  // The last fraction digits belong after the point and the rest before it. For "-.5" nothing is
  // left in front, so a 0 is put there, strtod reads "0.5" and the sign is applied last.
  std::string literal = digits.substr(0, digits.size() - static_cast<std::size_t>(fraction));
  if (literal.empty()) literal.assign(1, '0');
  if (fraction > 0)
    literal.append(".").append(digits, digits.size() - static_cast<std::size_t>(fraction));
  // strtod, not stod: a number past the double's range is huge or tiny, never an exception.
  double v = std::strtod(literal.c_str(), nullptr);
  return negative ? -v : v;
}

// Stops at the first character that is not a digit: "14.9" gives 14, and "abc" or an empty text
// gives 0.
std::int64_t integerValue(std::string_view s) {
  std::size_t i = 0;
  while (i < s.size() && s[i] == ' ') ++i;
  bool negative = false;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
  std::int64_t v = 0;
  for (; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i) {
    if (v > (INT64_MAX - 9) / 10) break;  // saturate rather than overflow
    v = v * 10 + (s[i] - '0');
  }
  return negative ? -v : v;
}

std::string decimalText(std::int64_t n) { return std::to_string(n); }

// Text already as wide as asked is returned whole; only fitRight cuts.
std::string padRight(std::string_view s, std::size_t width, char fill) {
  std::string r(s);
  if (r.size() < width) r.append(width - r.size(), fill);
  return r;
}

std::string padLeft(std::string_view s, std::size_t width, char fill) {
  std::string r(s);
  if (r.size() < width) r.insert(0, width - r.size(), fill);
  return r;
}

std::string fitRight(std::string_view s, std::size_t width, char fill) {
  return padRight(s.substr(0, std::min(width, s.size())), width, fill);
}

// Only spaces are removed; tabs and line ends stay.
std::string trimRight(std::string_view s) {
  std::size_t n = s.size();
  while (n > 0 && s[n - 1] == ' ') --n;
  return std::string(s.substr(0, n));
}

std::string trimLeft(std::string_view s) {
  std::size_t i = 0;
  while (i < s.size() && s[i] == ' ') ++i;
  return std::string(s.substr(i));
}

std::string upper(std::string_view s) {
  std::string r(s);
  // toupper is undefined for negative values, which a plain char can hold, hence the cast.
  for (char& c : r) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return r;
}

std::string repeat(char c, std::size_t n) { return std::string(n, c); }

long find(std::string_view s, std::string_view needle, long start) {
  if (start < 1) start = 1;
  // A start just past the end is still allowed, where an empty needle is found.
  if (start > static_cast<long>(s.size()) + 1) return 0;
  std::size_t at = s.find(needle, static_cast<std::size_t>(start - 1));
  // find("ABCABC", "C", 4) searches from index 3, finds index 5 and returns 6. Since positions
  // start at 1, 0 is free to mean absent.
  return at == std::string_view::npos ? 0 : static_cast<long>(at) + 1;
}

}  // namespace text
