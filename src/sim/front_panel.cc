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

}  // namespace

const Ts940::PanelWord Ts940::kPanelWords[] = {
    {"dial", "dial a|b STEPS", &Ts940::dialWord},
    {"turn", "turn a|b STEPS RATE", &Ts940::turnWord},
    {"freq", "freq a|b HZ", &Ts940::freqWord},
    {"mode", "mode 1..6", &Ts940::modeWord},
    {"source", "source a|b|m", &Ts940::sourceWord},
    {"channel", "channel 0..39", &Ts940::channelWord},
    {"split", "split on|off", &Ts940::switchWord},
    {"rit", "rit on|off", &Ts940::switchWord},
    {"xit", "xit on|off", &Ts940::switchWord},
    {"tx", "tx on|off", &Ts940::switchWord},
    {"offset", "offset [+|-]HZ (a multiple of 10 within the radio's limit)", &Ts940::offsetWord},
    {"silent", "silent on|off", &Ts940::silentWord},
    {"cut", "cut [N]", &Ts940::cutWord},
    {"garbage", "garbage TEXT", &Ts940::garbageWord},
    {"hangup", "hangup", &Ts940::hangupWord},
};

std::string Ts940::panel(std::string_view line, platform::Micros at) {
  std::string lowered;
  for (char c : line) lowered += (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
  PanelLine panelLine{line, words(lowered), {}, at};
  if (panelLine.words.empty()) return "empty panel line";
  const PanelWord* entry = nullptr;
  for (const PanelWord& p : kPanelWords)
    if (panelLine.words[0] == p.verb) entry = &p;
  if (!entry) return "unknown panel word: " + panelLine.words[0];
  panelLine.usage = std::string("usage: ") + entry->usage;
  now_ = at;
  return (this->*entry->handler)(panelLine);
}

template <typename Change>
std::string Ts940::changeAtOnce(Change change) {
  RadioState before = state_;
  change();
  if (state_.autoInfo && !(state_ == before)) queueStatus();
  return std::string();
}

std::string Ts940::dialWord(const PanelLine& line) {
  std::optional<int> vfo = vfoLetter(line.arg(1));
  std::optional<std::int64_t> n = number(line.arg(2));
  if (line.args() != 2 || !vfo || !n) return line.usage;
  if (*n < -1000000 || *n > 1000000) return line.usage;
  std::int64_t next = state_.vfoHz[static_cast<std::size_t>(*vfo)] + *n * 10;
  if (next < 0 || next > 99999999999) return "the dial goes no further";
  return changeAtOnce([&] { dialVfo(*vfo, static_cast<int>(*n)); });
}

std::string Ts940::freqWord(const PanelLine& line) {
  std::optional<int> vfo = vfoLetter(line.arg(1));
  std::optional<std::int64_t> n = number(line.arg(2));
  if (line.args() != 2 || !vfo || !n) return line.usage;
  if (*n < 0 || *n > 99999999999) return line.usage;
  return changeAtOnce([&] { state_.vfoHz[static_cast<std::size_t>(*vfo)] = *n; });
}

std::string Ts940::turnWord(const PanelLine& line) {
  std::optional<int> vfo = vfoLetter(line.arg(1));
  std::optional<std::int64_t> n = number(line.arg(2));
  std::optional<std::int64_t> rate = number(line.arg(3));
  if (line.args() != 3 || !vfo || !n || !rate || *n == 0 || *n < -1000000 || *n > 1000000 ||
      *rate < 1 || *rate > 1000)
    return line.usage;
  int step = *n > 0 ? 1 : -1;
  std::int64_t count = *n > 0 ? *n : -*n;
  for (std::int64_t k = 1; k <= count; ++k)
    steps_.emplace(line.at + platform::Micros(k * 1000000 / *rate), DialStep{*vfo, step});
  return {};
}

std::string Ts940::modeWord(const PanelLine& line) {
  std::optional<std::int64_t> m = number(line.arg(1));
  if (line.args() != 1 || !m || *m < 1 || *m > 6) return line.usage;
  return changeAtOnce([&] {
    if (state_.source == kMemory)
      state_.memories[static_cast<std::size_t>(state_.channel)].mode = static_cast<int>(*m);
    else
      state_.vfoMode[static_cast<std::size_t>(state_.source)] = static_cast<int>(*m);
  });
}

std::string Ts940::sourceWord(const PanelLine& line) {
  std::string_view s = line.arg(1);
  int source = s == "a" ? kVfoA : s == "b" ? kVfoB : s == "m" ? kMemory : -1;
  if (line.args() != 1 || source < 0) return line.usage;
  return changeAtOnce([&] { state_.source = source; });
}

std::string Ts940::channelWord(const PanelLine& line) {
  std::optional<std::int64_t> c = number(line.arg(1));
  if (line.args() != 1 || !c || *c < 0 || *c >= kChannels) return line.usage;
  return changeAtOnce([&] { state_.channel = static_cast<int>(*c); });
}

// split, rit, xit and tx: a switch of the radio's state, named by the word.
std::string Ts940::switchWord(const PanelLine& line) {
  std::optional<bool> on = onOff(line.arg(1));
  if (line.args() != 1 || !on) return line.usage;
  const std::string_view verb = line.words[0];
  bool RadioState::*field = verb == "split" ? &RadioState::split
                            : verb == "rit" ? &RadioState::rit
                            : verb == "xit" ? &RadioState::xit
                                            : &RadioState::transmitting;
  return changeAtOnce([&] { state_.*field = *on; });
}

std::string Ts940::silentWord(const PanelLine& line) {
  std::optional<bool> on = onOff(line.arg(1));
  if (line.args() != 1 || !on) return line.usage;
  faults_.silent = *on;
  return {};
}

std::string Ts940::offsetWord(const PanelLine& line) {
  std::optional<std::int64_t> hz = number(line.arg(1));
  if (line.args() != 1 || !hz || *hz % 10 != 0 || *hz > offsetLimit(state_.identity) ||
      *hz < -offsetLimit(state_.identity))
    return line.usage;
  return changeAtOnce([&] { state_.offsetHz = static_cast<int>(*hz); });
}

std::string Ts940::cutWord(const PanelLine& line) {
  std::optional<std::int64_t> n =
      line.args() == 0 ? std::optional<std::int64_t>(20) : number(line.arg(1));
  if (line.args() > 1 || !n || *n < 0) return line.usage;
  faults_.cutTo = static_cast<std::size_t>(*n);
  return {};
}

std::string Ts940::garbageWord(const PanelLine& line) {
  // The text as typed (case kept), everything after the word and one blank.
  std::size_t start = line.typed.find_first_not_of(" \t");
  start = line.typed.find_first_of(" \t", start);
  if (start == std::string_view::npos) return line.usage;
  std::optional<std::string> bytes = unescape(line.typed.substr(start + 1));
  if (!bytes || bytes->empty()) return line.usage;
  queueMessage(*bytes, Outgoing::Raw);
  return {};
}

std::string Ts940::hangupWord(const PanelLine& line) {
  if (line.args() != 0) return line.usage;
  faults_.hungUp = true;
  steps_.clear();
  outbox_.clear();
  pending_.clear();
  return {};
}

}  // namespace sim
