/*
 * Prints a broken property with its detail and aborts, and turns raw input bytes into printable
 * text for that detail.
 */
#include "support/fuzz_check.h"

#include <cstdio>
#include <cstdlib>

namespace fuzz {

void fail(std::string_view what, const std::string& detail) {
  std::fprintf(stderr, "fuzz property broken: %.*s\n%s\n", static_cast<int>(what.size()),
               what.data(), detail.c_str());
  std::abort();
}

std::string escaped(std::string_view bytes) {
  std::string out;
  for (char c : bytes) {
    auto u = static_cast<unsigned char>(c);
    // The backslash is escaped too, as \x5C, so a backslash in the output always begins an escape.
    if (u >= 0x20 && u < 0x7F && c != '\\') {
      out += c;
    } else {
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\x%02X", u);
      out += buf;
    }
  }
  return out;
}

}  // namespace fuzz
