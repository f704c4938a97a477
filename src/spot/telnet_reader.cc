#include "spot/telnet_reader.h"

#include <array>
#include <cctype>

namespace spot {
namespace {

constexpr unsigned char kIac = 255, kDont = 254, kDo = 253, kWont = 252, kWill = 251, kSb = 250,
                        kSe = 240;

// How the cluster programs ask; compared in lower case, at the end of the text.
constexpr std::array<std::string_view, 5> kPromptEnds{
    "login:", "call:", "callsign:", "call sign:", "enter your call"};

}  // namespace

bool isLoginPrompt(std::string_view text) {
  std::string lower;
  for (char c : text) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  while (!lower.empty() && (lower.back() == ' ' || lower.back() == '>')) lower.pop_back();
  for (std::string_view end : kPromptEnds)
    if (lower.size() >= end.size() &&
        lower.compare(lower.size() - end.size(), end.size(), end) == 0)
      return true;
  return false;
}

void TelnetReader::textByte(unsigned char c, Output& out) {
  if (c == '\n') {
    if (!answered_ && isLoginPrompt(line_)) pendingPrompt_ = true;
    out.lines.push_back(std::move(line_));
    line_.clear();
    overlong_ = false;
    return;
  }
  if (c == '\r' || c == 0) return;
  if (overlong_) return;
  if (line_.size() >= kLineLimit) {
    overlong_ = true;
    return;
  }
  line_ += (c == '\t' || (c >= 0x20 && c < 0x7F)) ? static_cast<char>(c) : '?';
}

TelnetReader::Output TelnetReader::take(std::string_view bytes) {
  Output out;
  for (char ch : bytes) {
    auto c = static_cast<unsigned char>(ch);
    switch (state_) {
      case State::Text:
        if (c == kIac) {
          state_ = State::Command;
        } else {
          textByte(c, out);
        }
        break;
      case State::Command:
        if (c == kIac) {
          textByte(c, out);
          state_ = State::Text;
        } else if (c >= kWill && c <= kDont) {
          command_ = c;
          state_ = State::Option;
        } else {
          state_ = c == kSb ? State::Sub : State::Text;
        }
        break;
      case State::Option:
        if (command_ == kDo) out.reply += {char(kIac), char(kWont), ch};
        if (command_ == kWill) out.reply += {char(kIac), char(kDont), ch};
        state_ = State::Text;
        break;
      case State::Sub:  // a subnegotiation we never asked for: skipped to its end
        if (c == kIac) state_ = State::SubCommand;
        break;
      case State::SubCommand: state_ = c == kSe ? State::Text : State::Sub; break;
    }
  }
  // A prompt waits for its answer without a line end: it is a line of its own, or the
  // cluster's next line would be taken for the rest of it.
  if (!answered_ && !pendingPrompt_ && isLoginPrompt(line_)) {
    pendingPrompt_ = true;
    out.lines.push_back(std::move(line_));
    line_.clear();
  }
  return out;
}

bool TelnetReader::askedForCall() {
  if (!pendingPrompt_ || answered_) return false;
  answered_ = true;
  pendingPrompt_ = false;
  return true;
}

}  // namespace spot
