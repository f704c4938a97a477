/*
 * Plays the radio's end of the serial line. receive() gathers characters up to ";" and runs the
 * command through a table of handlers, which change state_ and return a reply or nothing. Replies
 * and status messages wait in outbox_ and leave through sendWaiting() when lineFree_ says the line
 * is free. advance() carries out the dial steps that have come due and sends what waits, and
 * nextEvent() tells the caller when to call it. Both entry points set now_ first, because queueing
 * measures from it.
 */
#include "sim/ts940.h"

#include <algorithm>
#include <cstdlib>

#include "text/basic_text.h"

namespace sim {

namespace {

constexpr std::size_t kLongestCommand = 64;  // a run this long without ";" is noise
// Eleven digits hold at most 99999999999, the same upper bound that dialVfo() keeps.
constexpr int kFrequencyDigits = 11;

// Empty text is no number, so callers may convert whatever passes.
bool allDigits(std::string_view s) {
  if (s.empty()) return false;
  for (char c : s)
    if (c < '0' || c > '9') return false;
  return true;
}

// A single "0" or "1".
std::optional<bool> onOff(std::string_view p) {
  // Other text, the empty one included, gives no value, and the command then changes nothing.
  if (p == "0") return false;
  if (p == "1") return true;
  return std::nullopt;
}

// The value must not be negative, as a minus sign would end up behind the zeros. digits(7050000,
// 11) gives "00007050000".
std::string digits(std::int64_t value, std::size_t width) {
  return text::padLeft(text::decimalText(value), width, '0');
}

}  // namespace

// Looked up by a command's first two letters in upper case. A name that is not here gets no reply.
const Ts940::CommandEntry Ts940::kCommands[] = {
    {"ID", &Ts940::idCommand}, {"IF", &Ts940::ifCommand}, {"AI", &Ts940::aiCommand},
    {"FA", &Ts940::faCommand}, {"FB", &Ts940::fbCommand}, {"FN", &Ts940::fnCommand},
    {"MD", &Ts940::mdCommand}, {"MR", &Ts940::mrCommand}, {"MW", &Ts940::mwCommand},
    {"MC", &Ts940::mcCommand}, {"SP", &Ts940::spCommand}, {"AT", &Ts940::atCommand},
    {"VB", &Ts940::vbCommand}, {"SH", &Ts940::shCommand}, {"SL", &Ts940::slCommand},
    {"RT", &Ts940::rtCommand}, {"XT", &Ts940::xtCommand}, {"RC", &Ts940::rcCommand},
    {"RU", &Ts940::ruCommand}, {"RD", &Ts940::rdCommand}, {"TX", &Ts940::txCommand},
    {"RX", &Ts940::rxCommand}, {"LO", &Ts940::loCommand},
};

Ts940::Ts940(Identity identity) : state_(powerOnState(identity)) {}

// A command may arrive in pieces: "F" in one call and "A;" in the next still make "FA;", since
// pending_ lasts between calls. Returned is what may leave now; the rest comes from advance().
std::string Ts940::receive(std::string_view bytes, platform::Micros at) {
  if (faults_.hungUp) return {};
  now_ = at;
  std::string out;
  for (char c : bytes) {
    if (c == ';') {
      command(pending_);
      pending_.clear();
      // Sent after each command and not after the whole lot, so that the first reply occupies the
      // line before the next command queues its own.
      out += sendWaiting(at);
    } else if ((c == '\r' || c == '\n') && pending_.empty()) {
      // line ends between commands are not part of any command
    } else {
      pending_ += c;
      // Dropping from the front bounds pending_ at 64 characters. The next ";" ends the noise as
      // one command, and what follows it starts afresh.
      if (pending_.size() > kLongestCommand) pending_.erase(0, pending_.size() - kLongestCommand);
    }
  }
  return out;
}

// The earlier of the next dial step and the moment the line can take a waiting message. No value
// means that nothing happens until new input or a panel line comes.
std::optional<platform::Micros> Ts940::nextEvent() const {
  if (faults_.hungUp) return std::nullopt;
  std::optional<platform::Micros> next;
  if (!steps_.empty()) next = steps_.begin()->first;
  if (!outbox_.empty() && (!next || lineFree_ < *next)) next = lineFree_;
  return next;
}

std::string Ts940::advance(platform::Micros at) {
  now_ = at;
  // A late call catches up on all overdue steps in order of time. With auto-information on and the
  // line free, the first step queues a finished status and the later ones share a second, made
  // when it leaves.
  while (!faults_.hungUp && !steps_.empty() && steps_.begin()->first <= at) {
    DialStep step = steps_.begin()->second;
    // The step was copied first, because erasing invalidates the iterator.
    steps_.erase(steps_.begin());
    changed([&] { dialVfo(step.vfo, step.steps); });
  }
  return sendWaiting(at);
}

void Ts940::queueStatus() {
  // The line free: made now, as it begins to leave.
  if (outbox_.empty() && lineFree_ <= now_) return queueMessage(statusMessage());
  // At most one unmade status waits, so a fast dial cannot pile up outdated ones.
  for (const Outgoing& o : outbox_)
    if (o.kind == Outgoing::Status) return;  // the one waiting is made when it leaves
  // Queued without text: sendWaiting() builds the message from the state at that time.
  queueMessage({}, Outgoing::Status);
}

void Ts940::queueMessage(std::string text, Outgoing::Kind kind) {
  // Handlers return empty text for "no reply". A status is let through because its text is still
  // to be made.
  if (kind != Outgoing::Status && text.empty()) return;
  outbox_.push_back(Outgoing{kind, std::move(text)});
  // Nothing leaves before it was made.
  lineFree_ = std::max(lineFree_, now_);
}

// With a character time above zero at most one message leaves per call, since sending it moves
// lineFree_ past `at`. With zero the whole queue goes out.
std::string Ts940::sendWaiting(platform::Micros at) {
  std::string out;
  while (!faults_.hungUp && !outbox_.empty() && lineFree_ <= at) {
    Outgoing next = std::move(outbox_.front());
    outbox_.pop_front();
    // Raw text goes around emit(), so neither silence nor a waiting cut touches it.
    std::string bytes = next.kind == Outgoing::Raw      ? std::move(next.text)
                        : next.kind == Outgoing::Status ? emit(statusMessage())
                                                        : emit(std::move(next.text));
    // A message swallowed by a fault takes no line time, and the next one is tried at once.
    if (bytes.empty()) continue;
    // The message is handed over whole, but the line stays taken for its length: 10 characters of
    // 100 us sent at 1000 us free it at 2000 us.
    lineFree_ = std::max(lineFree_, at) + characterTime_ * static_cast<long>(bytes.size());
    out += bytes;
  }
  return out;
}

// Every message leaves through here, so the line faults apply to all of them.
std::string Ts940::emit(std::string message) {
  if (message.empty() || faults_.silent || faults_.hungUp) return {};
  // The cut serves one message and is then gone. Empty or silenced messages return above and leave
  // it for a later one; a cut to 0 is used up without sending anything.
  if (faults_.cutTo) {
    message = text::left(message, static_cast<long>(*faults_.cutTo));
    faults_.cutTo.reset();
  }
  return message;
}

// Runs a change and, with auto-information on, queues a status if the state differs afterwards.
// Setting a value that already stands therefore reports nothing.
template <typename Change>
void Ts940::changed(Change change) {
  RadioState before = state_;
  change();
  // Without this the switch itself would count as a difference, and a second status would follow
  // the one aiCommand() queues.
  before.autoInfo = state_.autoInfo;  // "ai1;" answers for itself
  if (state_.autoInfo && !(state_ == before)) queueStatus();
}

void Ts940::command(std::string_view text) {
  std::string name = text::upper(text::left(text, 2));
  // Positions count from 1: "FA00014250000" splits into "FA" and "00014250000".
  std::string params = text::midToEnd(text, 3);
  for (const CommandEntry& entry : kCommands) {
    if (name == entry.name) {
      // The reply is queued inside the change, so it stands ahead of the status that the change
      // may cause.
      changed([&] { queueMessage((this->*entry.handler)(params)); });
      return;
    }
  }
}

std::string Ts940::statusMessage() const {
  // The sources are numbered 0, 1 and 2. "1 - source" swaps the two VFOs, which is why memory is
  // left out of it.
  int source = state_.source;
  // Transmitting split, the radio reports the VFO it transmits on.
  if (state_.transmitting && state_.split && source != kMemory) source = 1 - source;
  std::int64_t hz = 0;
  int mode = 0;
  if (source == kMemory) {
    const MemoryChannel& m = state_.memories[static_cast<std::size_t>(state_.channel)];
    hz = m.hz;
    mode = m.mode;
  } else {
    hz = state_.vfoHz[static_cast<std::size_t>(source)];
    mode = state_.vfoMode[static_cast<std::size_t>(source)];
  }
  std::string s = "IF";
  s += digits(hz, kFrequencyDigits);
  s += "00000";
  // The sign has its own place, so the digits take the absolute value: -150 gives "-0150", and
  // zero counts as plus.
  s += state_.offsetHz < 0 ? '-' : '+';
  s += digits(std::abs(state_.offsetHz), 4);
  s += state_.rit ? '1' : '0';
  s += state_.xit ? '1' : '0';
  s += channelField(state_.channel);
  s += state_.transmitting ? '1' : '0';
  // Mode and source take one character each, so both must stay within 0 to 9.
  s += static_cast<char>('0' + mode);
  s += static_cast<char>('0' + source);
  s += '0';
  s += state_.split ? '1' : '0';
  s += "0000;";
  return s;
}

// Plain form "0" t u; banked form (t+1) "0" u.
std::optional<int> Ts940::parseChannel(std::string_view field) const {
  if (field.size() != 3 || !allDigits(field)) return std::nullopt;
  int a = field[0] - '0', b = field[1] - '0', c = field[2] - '0';
  int channel = 0;
  // Channel 37 is "407" in the banked form and "037" in the plain one. Each form refuses the
  // other's spelling.
  if (bankedChannels(state_.identity)) {
    if (a < 1 || b != 0) return std::nullopt;
    channel = (a - 1) * 10 + c;
  } else {
    if (a != 0) return std::nullopt;
    channel = b * 10 + c;
  }
  // The digits can spell up to 99 (89 when banked), and callers index the memories with the result
  // unchecked.
  if (channel >= kChannels) return std::nullopt;
  return channel;
}

// The reverse of parseChannel(), with the form again chosen by the identity.
std::string Ts940::channelField(int channel) const {
  char t = static_cast<char>('0' + channel / 10);
  char u = static_cast<char>('0' + channel % 10);
  if (bankedChannels(state_.identity)) return {static_cast<char>(t + 1), '0', u};
  return {'0', t, u};
}

// A move past either end is refused whole, not shortened to the limit. The state then stays equal,
// so changed() sends no status.
bool Ts940::dialVfo(int vfo, int steps) {
  std::int64_t& hz = state_.vfoHz[static_cast<std::size_t>(vfo)];
  std::int64_t next = hz + std::int64_t{steps} * 10;
  if (next < 0 || next > 99999999999) return false;
  hz = next;
  return true;
}

std::string Ts940::idCommand(std::string_view p) {
  if (!p.empty()) return {};
  return "ID" + identityDigits(state_.identity) + ";";
}

// The status is the reply, and like every status it is made when it leaves.
std::string Ts940::ifCommand(std::string_view p) {
  if (p.empty()) queueStatus();
  return {};
}

std::string Ts940::aiCommand(std::string_view p) {
  std::optional<bool> on = onOff(p);
  if (!on) return {};
  state_.autoInfo = *on;
  // Switching auto-information on always tells where the radio stands.
  if (*on) queueStatus();
  return {};
}

std::string Ts940::faCommand(std::string_view p) { return vfoFrequency(kVfoA, p); }
std::string Ts940::fbCommand(std::string_view p) { return vfoFrequency(kVfoB, p); }

// Serves both VFOs. No parameter asks for the frequency, exactly eleven digits set it, and other
// text is ignored. "FA00014250007;" stores 14250000.
std::string Ts940::vfoFrequency(int vfo, std::string_view p) {
  std::int64_t& hz = state_.vfoHz[static_cast<std::size_t>(vfo)];
  if (p.empty())
    return std::string("F") + (vfo == kVfoA ? 'A' : 'B') + digits(hz, kFrequencyDigits) + ";";
  // The radio tunes in 10 Hz steps: a 1 Hz digit it is given is dropped.
  if (p.size() == kFrequencyDigits && allDigits(p)) hz = text::integerValue(p) / 10 * 10;
  return {};
}

std::string Ts940::fnCommand(std::string_view p) {
  if (p.size() == 1 && p[0] >= '0' && p[0] <= '2') state_.source = p[0] - '0';
  return {};
}

std::string Ts940::mdCommand(std::string_view p) {
  int source = state_.source;
  // Query and set share this reference, so with memory in use a new mode is written into the
  // selected channel.
  int& mode = source == kMemory ? state_.memories[static_cast<std::size_t>(state_.channel)].mode
                                : state_.vfoMode[static_cast<std::size_t>(source)];
  if (p.empty()) return "MD" + std::string(1, static_cast<char>('0' + mode)) + ";";
  if (p.size() == 1 && p[0] >= '1' && p[0] <= '6') mode = p[0] - '0';
  return {};
}

// Reply: "MR" "0" channel-field frequency mode lockout "0000" ";" (24 characters).
std::string Ts940::mrCommand(std::string_view p) {
  // One "0" and the three-character channel field: "MR0037;" asks a radio of the plain form for
  // channel 37.
  if (p.size() != 4 || p[0] != '0') return {};
  std::optional<int> channel = parseChannel(p.substr(1));
  if (!channel) return {};
  const MemoryChannel& m = state_.memories[static_cast<std::size_t>(*channel)];
  return "MR0" + channelField(*channel) + digits(m.hz, kFrequencyDigits) +
         static_cast<char>('0' + m.mode) + (m.lockout ? '1' : '0') + "0000;";
}

// The write command has the memory reply's layout; all zeros (and blanks) clear a channel.
std::string Ts940::mwCommand(std::string_view p) {
  // 21 is 1 + 3 (channel) + 11 (frequency) + 1 (mode) + 1 (lockout) + 4. The first character and
  // the last four are not looked at.
  if (p.size() != 21) return {};
  std::optional<int> channel = parseChannel(p.substr(1, 3));
  std::string_view hz = p.substr(4, kFrequencyDigits);
  char mode = p[15];
  // All checks come before the first write, so a refused command leaves the channel as it was.
  // Mode 0 is accepted here, unlike in mdCommand().
  if (!channel || !allDigits(hz) || mode < '0' || mode > '6') return {};
  MemoryChannel& m = state_.memories[static_cast<std::size_t>(*channel)];
  // Kept to the single Hz, whereas vfoFrequency() drops that digit.
  m.hz = text::integerValue(hz);
  m.mode = mode - '0';
  m.lockout = p[16] == '1';
  return {};
}

std::string Ts940::mcCommand(std::string_view p) {
  // Selects the channel without switching the source to memory.
  if (std::optional<int> channel = parseChannel(p)) state_.channel = *channel;
  return {};
}

std::string Ts940::spCommand(std::string_view p) {
  if (std::optional<bool> on = onOff(p)) state_.split = *on;
  return {};
}

// The tuner runs by itself and reports nothing.
std::string Ts940::atCommand(std::string_view) { return {}; }

// These three commands differ in name and field alone; the member pointer lets setting() read and
// write the right one.
std::string Ts940::vbCommand(std::string_view p) { return setting("VB", &RadioState::vbt, p); }
std::string Ts940::shCommand(std::string_view p) {
  return setting("SH", &RadioState::slopeHigh, p);
}
std::string Ts940::slCommand(std::string_view p) { return setting("SL", &RadioState::slopeLow, p); }

// Only ID003 radios have the VBT and slope controls on the line.
std::string Ts940::setting(const char* name, int RadioState::*field, std::string_view p) {
  if (!bankedChannels(state_.identity)) return {};
  if (p.empty()) return name + digits(state_.*field, 2) + ";";
  if (p.size() == 2 && allDigits(p)) {
    int value = static_cast<int>(text::integerValue(p));
    // Too large a value is ignored, not lowered to the maximum. A stored 5 is reported as "VB05;".
    if (value <= kSettingMax) state_.*field = value;
  }
  return {};
}

std::string Ts940::rtCommand(std::string_view p) {
  if (std::optional<bool> on = onOff(p)) state_.rit = *on;
  return {};
}

std::string Ts940::xtCommand(std::string_view p) {
  if (std::optional<bool> on = onOff(p)) state_.xit = *on;
  return {};
}

std::string Ts940::rcCommand(std::string_view p) {
  // Clears the amount and leaves the RIT and XIT switches as they are.
  if (p.empty()) state_.offsetHz = 0;
  return {};
}

std::string Ts940::ruCommand(std::string_view p) { return stepOffset(10, p); }
std::string Ts940::rdCommand(std::string_view p) { return stepOffset(-10, p); }

// One 10 Hz step; at the identity's limit the offset stays where it is.
std::string Ts940::stepOffset(int delta, std::string_view p) {
  if (!p.empty()) return {};
  int next = state_.offsetHz + delta;
  // The limit holds on both sides of zero, and RU and RD share this check.
  if (std::abs(next) <= offsetLimit(state_.identity)) state_.offsetHz = next;
  return {};
}

std::string Ts940::txCommand(std::string_view p) {
  // A parameter makes the command void: "TX1;" does not key the radio.
  if (p.empty()) state_.transmitting = true;
  return {};
}

std::string Ts940::rxCommand(std::string_view p) {
  if (p.empty()) state_.transmitting = false;
  return {};
}

// Taken and answered with nothing.
std::string Ts940::loCommand(std::string_view) { return {}; }

}  // namespace sim
