#include "support/line_layouts.h"

#include <array>

namespace fuzz {

namespace {

bool fits(char c, char p) {
  switch (p) {
    case 'd': return c >= '0' && c <= '9';
    case 'b': return c == '0' || c == '1';
    case 'm': return c >= '0' && c <= '6';
    case 's': return c >= '0' && c <= '2';
    case '+': return c == '+' || c == '-';
    case '?': return true;
    default: return c == p;
  }
}

// Everything ts940sim answers or sends of its own accord.
constexpr std::array<std::string_view, 9> kSimReplies{
    "IDddd;",
    "IFddddddddddd00000+ddddbbdddbms0b0000;",
    "FAddddddddddd;",
    "FBddddddddddd;",
    "MDm;",
    "MR0dddddddddddddddmb0000;",
    "VBdd;",
    "SHdd;",
    "SLdd;",
};

}  // namespace

bool matches(std::string_view text, std::string_view pattern) {
  if (text.size() != pattern.size()) return false;
  for (std::size_t i = 0; i < text.size(); ++i)
    if (!fits(text[i], pattern[i])) return false;
  return true;
}

std::optional<std::size_t> simReplyAt(std::string_view text) {
  for (std::string_view p : kSimReplies)
    if (text.size() >= p.size() && matches(text.substr(0, p.size()), p)) return p.size();
  return std::nullopt;
}

bool soundStatus(std::string_view text) {
  // Frequency, offset digits, RIT, XIT, channel, transmit, mode, source, split.
  return matches(text, "IFddddddddddd??????dddddddddddd?d?????");
}

bool soundFrequencyReply(std::string_view text) {
  return matches(text, "FAddddddddddd?") || matches(text, "FBddddddddddd?");
}

bool soundMemoryReply(std::string_view text) {
  return matches(text, "MR????dddddddddddd??????");
}

}  // namespace fuzz
