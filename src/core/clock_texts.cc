/*
 * Formats both texts through one helper that joins three two-digit numbers with a separator.
 */
#include "core/clock_texts.h"

#include <cstdio>

namespace core {

namespace {
std::string threeParts(int a, int b, int c, char separator) {
  char buffer[16];
  // The remainders bound each part, so the text always fits the buffer.
  std::snprintf(buffer, sizeof buffer, "%02d%c%02d%c%02d", a % 100, separator, b % 100, separator,
                c % 100);
  return buffer;
}
}  // namespace

std::string timeText(const platform::LocalTime& t) {
  return threeParts(t.hour, t.minute, t.second, ':');
}

std::string dateText(const platform::LocalTime& t) {
  return threeParts(t.month, t.day, t.year % 100, '-');
}

}  // namespace core
