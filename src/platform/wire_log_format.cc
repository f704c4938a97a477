/*
 * Turns a time, a direction and raw bytes into one log line, escaping the bytes so that a line
 * break among them cannot split it.
 */
#include "platform/wire_log_format.h"

#include <cstdio>

namespace platform {

std::string escapeBytes(std::string_view bytes) {
  static const char kHex[] = "0123456789abcdef";
  std::string out;
  for (char ch : bytes) {
    // Where char is signed, 0xff would be negative and c >> 4 no valid index into kHex.
    auto c = static_cast<unsigned char>(ch);
    if (c == '\\') {
      out += "\\\\";
    } else if (c >= 0x20 && c < 0x7f) {
      out += ch;
    } else {
      out += "\\x";
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  return out;
}

std::string wireLogLine(Micros at, std::string_view direction, std::string_view bytes) {
  char stamp[32];
  long long us = at.count();
  std::snprintf(stamp, sizeof stamp, "%4lld.%06lld", us / 1000000, us % 1000000);
  std::string line = stamp;
  line += ' ';
  line += direction;
  line += direction.size() < 3 ? "  " : " ";
  line += escapeBytes(bytes);
  return line;
}

}  // namespace platform
