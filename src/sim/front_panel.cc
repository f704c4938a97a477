// The front panel: one line of words for each thing an operator at the radio does, plus
// the faults a bad cable or a dying radio shows. Words are case-insensitive and separated
// by blanks; a bad line is refused with its usage and changes nothing.
//
//   dial a|b STEPS          turn a VFO's dial by STEPS 10 Hz steps at once (signed)
//   turn a|b STEPS RATE     the same one step at a time, RATE steps a second (1..1000);
//                           the first step comes 1/RATE s after the line
//   freq a|b HZ             set a VFO to HZ
//   mode 1..6               mode of the source in use
//   source a|b|m            use VFO A, VFO B or the memory channel
//   channel 0..39           select the memory channel
//   split|rit|xit|tx on|off
//   offset [+|-]HZ          the RIT/XIT offset, a multiple of 10 within the radio's limit
//   silent on|off           keep obeying commands but send nothing
//   cut [N]                 cut the next message to its first N characters (20 if none)
//   garbage TEXT            send TEXT as it stands (\\, \r, \n, \xHH escapes)
//   hangup                  cut the line for good

#include <charconv>
#include <cstdint>
#include <vector>

#include "sim/ts940.h"
#include "text/basic_text.h"

namespace sim {

namespace {

std::vector<std::string> words(std::string_view line) {
  std::vector<std::string> out;
  std::string word;
  for (char c : line) {
    if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
      if (!word.empty()) out.push_back(std::move(word));
      word.clear();
    } else {
      word += c;
    }
  }
  if (!word.empty()) out.push_back(std::move(word));
  return out;
}

// A decimal number with at most one sign: "+-10" is no number.
std::optional<std::int64_t> number(std::string_view s) {
  if (s.size() > 1 && s[0] == '+' && s[1] >= '0' && s[1] <= '9') s.remove_prefix(1);
  if (s.empty() || s.size() > 12) return std::nullopt;
  std::int64_t v = 0;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
  return v;
}

std::optional<bool> onOff(std::string_view s) {
  if (s == "on") return true;
  if (s == "off") return false;
  return std::nullopt;
}

std::optional<int> vfoLetter(std::string_view s) {
  if (s == "a") return kVfoA;
  if (s == "b") return kVfoB;
  return std::nullopt;
}

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::optional<std::string> unescape(std::string_view s) {
  std::string out;
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (s[i] != '\\') {
      out += s[i];
      continue;
    }
    if (++i >= s.size()) return std::nullopt;
    switch (s[i]) {
      case '\\': out += '\\'; break;
      case 'r': out += '\r'; break;
      case 'n': out += '\n'; break;
      case 'x': {
        int hi = i + 1 < s.size() ? hexDigit(s[i + 1]) : -1;
        int lo = i + 2 < s.size() ? hexDigit(s[i + 2]) : -1;
        if (hi < 0 || lo < 0) return std::nullopt;
        out += static_cast<char>(hi * 16 + lo);
        i += 2;
        break;
      }
      default: return std::nullopt;
    }
  }
  return out;
}

struct PanelWord {
  const char* verb;
  const char* usage;
};

constexpr PanelWord kPanelWords[] = {
    {"dial", "dial a|b STEPS"},
    {"turn", "turn a|b STEPS RATE"},
    {"freq", "freq a|b HZ"},
    {"mode", "mode 1..6"},
    {"source", "source a|b|m"},
    {"channel", "channel 0..39"},
    {"split", "split on|off"},
    {"rit", "rit on|off"},
    {"xit", "xit on|off"},
    {"tx", "tx on|off"},
    {"offset", "offset [+|-]HZ (a multiple of 10 within the radio's limit)"},
    {"silent", "silent on|off"},
    {"cut", "cut [N]"},
    {"garbage", "garbage TEXT"},
    {"hangup", "hangup"},
};

}  // namespace

std::string Ts940::panel(std::string_view line, platform::Micros at) {
  std::string lowered;
  for (char c : line) lowered += (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
  std::vector<std::string> w = words(lowered);
  if (w.empty()) return "empty panel line";
  const PanelWord* entry = nullptr;
  for (const PanelWord& p : kPanelWords)
    if (w[0] == p.verb) entry = &p;
  if (!entry) return "unknown panel word: " + w[0];
  const std::string verb = w[0];
  const std::string usage = std::string("usage: ") + entry->usage;
  std::size_t args = w.size() - 1;
  auto arg = [&](std::size_t i) -> std::string_view { return i < w.size() ? w[i] : std::string_view(); };

  // A change made at once: its status message leaves when the line is free.
  now_ = at;
  auto now = [&](auto change) {
    RadioState before = state_;
    change();
    if (state_.autoInfo && !(state_ == before)) queueStatus();
    return std::string();
  };

  if (verb == "dial" || verb == "freq") {
    std::optional<int> vfo = vfoLetter(arg(1));
    std::optional<std::int64_t> n = number(arg(2));
    if (args != 2 || !vfo || !n) return usage;
    if (verb == "freq") {
      if (*n < 0 || *n > 99999999999) return usage;
      return now([&] { state_.vfoHz[static_cast<std::size_t>(*vfo)] = *n; });
    }
    if (*n < -1000000 || *n > 1000000) return usage;
    std::int64_t next = state_.vfoHz[static_cast<std::size_t>(*vfo)] + *n * 10;
    if (next < 0 || next > 99999999999) return "the dial goes no further";
    return now([&] { dialVfo(*vfo, static_cast<int>(*n)); });
  }
  if (verb == "turn") {
    std::optional<int> vfo = vfoLetter(arg(1));
    std::optional<std::int64_t> n = number(arg(2));
    std::optional<std::int64_t> rate = number(arg(3));
    if (args != 3 || !vfo || !n || !rate || *n == 0 || *n < -1000000 || *n > 1000000 ||
        *rate < 1 || *rate > 1000)
      return usage;
    int step = *n > 0 ? 1 : -1;
    std::int64_t count = *n > 0 ? *n : -*n;
    for (std::int64_t k = 1; k <= count; ++k)
      steps_.emplace(at + platform::Micros(k * 1000000 / *rate), DialStep{*vfo, step});
    return {};
  }
  if (verb == "mode") {
    std::optional<std::int64_t> m = number(arg(1));
    if (args != 1 || !m || *m < 1 || *m > 6) return usage;
    return now([&] {
      if (state_.source == kMemory)
        state_.memories[static_cast<std::size_t>(state_.channel)].mode = static_cast<int>(*m);
      else
        state_.vfoMode[static_cast<std::size_t>(state_.source)] = static_cast<int>(*m);
    });
  }
  if (verb == "source") {
    std::string_view s = arg(1);
    int source = s == "a" ? kVfoA : s == "b" ? kVfoB : s == "m" ? kMemory : -1;
    if (args != 1 || source < 0) return usage;
    return now([&] { state_.source = source; });
  }
  if (verb == "channel") {
    std::optional<std::int64_t> c = number(arg(1));
    if (args != 1 || !c || *c < 0 || *c >= kChannels) return usage;
    return now([&] { state_.channel = static_cast<int>(*c); });
  }
  if (verb == "split" || verb == "rit" || verb == "xit" || verb == "tx" || verb == "silent") {
    std::optional<bool> on = onOff(arg(1));
    if (args != 1 || !on) return usage;
    if (verb == "silent") {
      faults_.silent = *on;
      return {};
    }
    bool RadioState::*field = verb == "split" ? &RadioState::split
                              : verb == "rit" ? &RadioState::rit
                              : verb == "xit" ? &RadioState::xit
                                              : &RadioState::transmitting;
    return now([&] { state_.*field = *on; });
  }
  if (verb == "offset") {
    std::optional<std::int64_t> hz = number(arg(1));
    if (args != 1 || !hz || *hz % 10 != 0 || *hz > offsetLimit(state_.identity) ||
        *hz < -offsetLimit(state_.identity))
      return usage;
    return now([&] { state_.offsetHz = static_cast<int>(*hz); });
  }
  if (verb == "cut") {
    std::optional<std::int64_t> n = args == 0 ? std::optional<std::int64_t>(20) : number(arg(1));
    if (args > 1 || !n || *n < 0) return usage;
    faults_.cutTo = static_cast<std::size_t>(*n);
    return {};
  }
  if (verb == "garbage") {
    // The text as typed (case kept), everything after the word and one blank.
    std::size_t start = line.find_first_not_of(" \t");
    start = line.find_first_of(" \t", start);
    if (start == std::string_view::npos) return usage;
    std::optional<std::string> bytes = unescape(line.substr(start + 1));
    if (!bytes || bytes->empty()) return usage;
    queueMessage(*bytes, Outgoing::Raw);
    return {};
  }
  // hangup
  if (args != 0) return usage;
  faults_.hungUp = true;
  steps_.clear();
  outbox_.clear();
  pending_.clear();
  return {};
}

}  // namespace sim
