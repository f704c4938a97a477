#pragma once
// Text helpers in the manner of BASIC: positions count from 1, a cut past the end of a
// text gives what is there (never reads out of bounds), a decimal value is the longest
// leading number, and a blank or non-digit digit counts as 0. Every reply and record is
// cut through these, so a short or garbled reply is harmless.

#include <cstdint>
#include <string>
#include <string_view>

namespace text {

// Characters pos .. pos+len-1 (pos from 1). pos < 1 counts as 1; past the end gives "".
std::string mid(std::string_view s, long pos, long len);
// Characters pos to the end (pos from 1).
std::string midToEnd(std::string_view s, long pos);
std::string left(std::string_view s, long n);
std::string right(std::string_view s, long n);
// Character at pos (from 1), or '\0' when there is none.
char charAt(std::string_view s, long pos);

// The digit at pos as a number; a missing, blank or non-digit character is 0.
int digitAt(std::string_view s, long pos);
int digitValue(char c);

// The longest leading decimal number (leading blanks skipped, optional sign, digits,
// optional fraction); 0 when there is none.
double decimalValue(std::string_view s);
// The same, as a whole number: digits only after an optional sign; the fraction ignored.
std::int64_t integerValue(std::string_view s);

// n without a sign character for 0 and positive numbers, "-" before negative ones.
std::string decimalText(std::int64_t n);

std::string padRight(std::string_view s, std::size_t width, char fill = ' ');
std::string padLeft(std::string_view s, std::size_t width, char fill = ' ');
// Exactly width characters: cut or padded on the right.
std::string fitRight(std::string_view s, std::size_t width, char fill = ' ');
std::string trimRight(std::string_view s);
std::string trimLeft(std::string_view s);
std::string upper(std::string_view s);
std::string repeat(char c, std::size_t n);
// Position (from 1) of needle in s at or after start, 0 when absent.
long find(std::string_view s, std::string_view needle, long start = 1);

}  // namespace text
