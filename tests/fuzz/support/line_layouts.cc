/*
 * Compares messages with fixed-width patterns, one pattern character to a byte. The simulator's
 * side looks for a known layout at the start of a longer text, while the sound-message checks
 * match a whole message and leave most non-digit positions open.
 */
#include "support/line_layouts.h"

#include <array>

namespace fuzz {

namespace {

bool fits(char c, char p) {
  switch (p) {
    case '#': return c >= '0' && c <= '9';
    case '~': return c == '0' || c == '1';
    case '@': return c >= '0' && c <= '6';
    case '$': return c >= '0' && c <= '2';
    case '^': return c == '+' || c == '-';
    case '?': return true;
    default: return c == p;
  }
}

// Everything ts940sim answers or sends of its own accord.
constexpr std::array<std::string_view, 9> kSimReplies{
    "ID###;",         "IF###########00000^####~~###~@$0~0000;",
    "FA###########;", "FB###########;",
    "MD@;",           "MR0##############@~0000;",
    "VB##;",          "SH##;",
    "SL##;",
};

}  // namespace

bool matches(std::string_view text, std::string_view pattern) {
  // Equal lengths are what make indexing the pattern by the text's position valid below.
  if (text.size() != pattern.size()) return false;
  for (std::size_t i = 0; i < text.size(); ++i)
    if (!fits(text[i], pattern[i])) return false;
  return true;
}

std::optional<std::size_t> simReplyAt(std::string_view text) {
  // Only the start has to fit: "ID003;MD1;" gives 6, and the caller cuts that off and asks again
  // for the rest.
  for (std::string_view p : kSimReplies)
    if (text.size() >= p.size() && matches(text.substr(0, p.size()), p)) return p.size();
  return std::nullopt;
}

bool soundStatus(std::string_view text) {
  // Frequency, offset digits, RIT, XIT, channel, transmit, mode, source, split.
  return matches(text, "IF###########??????############?#?????");
}

bool soundFrequencyReply(std::string_view text) {
  return matches(text, "FA###########?") || matches(text, "FB###########?");
}

bool soundMemoryReply(std::string_view text) { return matches(text, "MR????############??????"); }

}  // namespace fuzz
