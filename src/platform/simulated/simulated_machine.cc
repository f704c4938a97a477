/*
 * Runs the program against a virtual clock: keys, line traffic and network clients are held with
 * the time they are due, and waitForInput moves now_ from one such time to the next. Bytes written
 * to the line go through toRadio_ to the radio; its answers return through toProgram_ into
 * received_, where serialRead takes them. Reading runs the line up to now_ first, so a reader sees
 * all that is due.
 */
#include "platform/simulated/simulated_machine.h"

#include <ctime>

namespace platform {

namespace {
constexpr Micros kTypingInterval = 20ms;
// Characters a serial port's output buffer holds before a write has to wait.
constexpr std::size_t kOutputBuffer = 4096;

// timegm takes the fields as UTC, and localTime turns them back with gmtime_r, so the host's time
// zone cannot shift the result. Years count from 1900 and months from 0: December 2026 is 126 and
// 11.
std::int64_t secondsOf(const LocalTime& t) {
  std::tm tm{};
  tm.tm_year = t.year - 1900;
  tm.tm_mon = t.month - 1;
  tm.tm_mday = t.day;
  tm.tm_hour = t.hour;
  tm.tm_min = t.minute;
  tm.tm_sec = t.second;
  return static_cast<std::int64_t>(timegm(&tm));
}
}  // namespace

SimulatedMachine::SimulatedMachine(std::filesystem::path folder, LinePeer* radio)
    : Machine(std::move(folder)),
      wallStart_(secondsOf(LocalTime{2026, 12, 20, 14, 30, 0})),
      radio_(radio) {
  // The radio needs the same character time as this side, or its own timing would not fit the
  // line's. It may be null, for a line with nothing at the other end.
  if (radio_) radio_->setCharacterTime(kCharacterTime);
}

void SimulatedMachine::setRadio(LinePeer* radio) {
  radio_ = radio;
  if (radio_) radio_->setCharacterTime(kCharacterTime);
}

void SimulatedMachine::setWallClockStart(LocalTime t) { wallStart_ = secondsOf(t); }

LocalTime SimulatedMachine::localTime() {
  // Whole seconds only: at 1,999,999 microseconds the clock has moved on by 1 second.
  std::time_t seconds = static_cast<std::time_t>(wallStart_ + now_.count() / 1000000);
  std::tm tm{};
  gmtime_r(&seconds, &tm);
  return LocalTime{tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
}

void SimulatedMachine::pressAt(Micros at, KeyEvent key) { keys_.emplace(at, key); }

void SimulatedMachine::typeAt(Micros at, std::string_view text) {
  for (char c : text) {
    // The plain character is the default, and the control codes below replace it with the named
    // key.
    KeyEvent key = keys::character(c);
    if (c == '\r' || c == '\n') key = keys::enter;
    if (c == 27) key = keys::esc;
    if (c == 8) key = keys::backspace;
    pressAt(at, key);
    // Three characters typed at 0 are due at 0, 20 and 40 ms.
    at += kTypingInterval;
  }
}

std::optional<KeyEvent> SimulatedMachine::pollKey() {
  auto first = keys_.begin();
  // A key planned for later stays hidden until the clock reaches it.
  if (first == keys_.end() || first->first > now_) return std::nullopt;
  KeyEvent key = first->second;
  keys_.erase(first);
  return key;
}

Status SimulatedMachine::startAnnouncer(const std::string& command) {
  announcerCommand_ = command;
  if (!announcerStartFailure_.empty()) return Status::failure(announcerStartFailure_);
  announcerRunning_ = true;
  return Status::success();
}

bool SimulatedMachine::announce(std::string_view line, Urgency urgency) {
  if (!announcerRunning_) return false;
  // Counts down to a scripted end: with 2 lines left, two calls succeed and the third finds the
  // announcer ended.
  if (announcerLinesLeft_ == 0) {
    announcerRunning_ = false;
    announcerProblem_ = "the announcer ended (exit status 1)";
    return false;
  }
  --announcerLinesLeft_;
  announcements_.push_back({now_, std::string(line), urgency});
  return true;
}

std::string SimulatedMachine::locateShell(std::string_view configuredName) {
  (void)configuredName;
  return shell_;
}

ChildResult SimulatedMachine::runChild(const std::string& program,
                                       const std::vector<std::string>& args) {
  // Recorded before the hook runs, so the hook can be given the entry itself. With no hook, the
  // child counts as started and ended with status 0.
  children_.push_back(ChildRun{now_, program, args});
  if (child_) return child_(children_.back());
  return ChildResult{true, 0, {}};
}

void SimulatedMachine::endProcess(int status) {
  open_ = false;
  closeNetwork();
  // Thrown in place of a real exit, so control does not return to the caller; port and network are
  // closed before it.
  throw ProcessEnded{status};
}

void SimulatedMachine::restartProcess() {
  open_ = false;
  closeNetwork();
  throw ProcessRestarted{};
}

// --- the serial line ---

Status SimulatedMachine::openSerial(int portDigit) {
  // Noted before the outcome is known, so refused attempts are in the list too.
  opens_.push_back(portDigit);
  std::string variable = "VARNEL_COM" + std::to_string(portDigit);
  auto named = environment_.find(variable);
  // The variable wins; otherwise digit 1 means /dev/ttyS0, as the device names count from 0.
  device_ =
      named != environment_.end() ? named->second : "/dev/ttyS" + std::to_string(portDigit - 1);
  // Lets a loss of the new port end a wait again.
  goneSeen_ = false;
  if (!openFailure_.empty()) return Status::failure(openFailure_);
  open_ = true;
  return Status::success();
}

void SimulatedMachine::closeSerial() { open_ = false; }

void SimulatedMachine::serialWrite(std::string_view bytes) {
  // Bytes for a closed or vanished port are dropped without a word and do not appear in the wire
  // log.
  if (!open_ || serialGone() || bytes.empty()) return;
  wire_.push_back(WireEntry{now_, true, std::string(bytes)});
  // Sending starts when the line is free. At 1 ms a character, with now_ at 40 ms and the line
  // busy until 50, ten characters end at 60 ms. The radio gets the chunk whole at that moment.
  txFree_ = std::max(txFree_, now_) + kCharacterTime * static_cast<long>(bytes.size());
  toRadio_.emplace(txFree_, std::string(bytes));
}

// The line holds everything written; what lies beyond the output buffer's worth is the
// part a real port would not have taken yet.
Micros SimulatedMachine::roomAt() const {
  // The moment when what is still to be sent shrinks to one buffer's worth. It lies in the past
  // whenever less than that is queued.
  return txFree_ - kCharacterTime * static_cast<long>(kOutputBuffer);
}

std::size_t SimulatedMachine::serialBacklog() {
  if (!open_ || roomAt() <= now_) return 0;
  // Rounded up, so that a character partly sent still counts: two and a half character times make
  // 3.
  return static_cast<std::size_t>((roomAt() - now_ + kCharacterTime - Micros(1)) / kCharacterTime);
}

Micros SimulatedMachine::serialSendingFor() {
  return open_ ? std::max(txFree_ - now_, Micros(0)) : Micros(0);
}

void SimulatedMachine::fromRadio(const std::string& bytes, Micros at) {
  if (bytes.empty()) return;
  // An answer queues behind characters still on their way, so they cannot mix.
  rxFree_ = std::max(rxFree_, at);
  Micros first = rxFree_;
  for (char c : bytes) {
    // A character arrives at the end of its time on the line, while the wire log below notes when
    // the first one started.
    rxFree_ += kCharacterTime;
    toProgram_.emplace(rxFree_, c);
  }
  wire_.push_back(WireEntry{first, false, bytes});
}

Micros SimulatedMachine::nextLineEvent() const {
  Micros next = kForever;
  if (!toRadio_.empty()) next = std::min(next, toRadio_.begin()->first);
  if (!toProgram_.empty()) next = std::min(next, toProgram_.begin()->first);
  if (radio_ && !radio_->hungUp())
    if (auto e = radio_->nextEvent()) next = std::min(next, *e);
  return next;
}

void SimulatedMachine::runLine(Micros until) {
  for (;;) {
    // Looked up anew for every event, because a radio's answer may add characters that are due
    // before the next thing planned.
    Micros next = nextLineEvent();
    if (next > until) return;
    // At equal times, bytes for the radio go first, then characters for the program, then the
    // radio's own events.
    if (!toRadio_.empty() && toRadio_.begin()->first == next) {
      std::string bytes = toRadio_.begin()->second;
      toRadio_.erase(toRadio_.begin());
      // A hung-up radio takes nothing in: the bytes leave the queue and are lost.
      if (radio_ && !radio_->hungUp()) fromRadio(radio_->receive(bytes, next), next);
    } else if (!toProgram_.empty() && toProgram_.begin()->first == next) {
      char c = toProgram_.begin()->second;
      toProgram_.erase(toProgram_.begin());
      if (open_) received_ += c;  // characters reaching a closed port are lost
    } else if (radio_) {
      fromRadio(radio_->advance(next), next);
    }
  }
}

std::size_t SimulatedMachine::serialWaiting() {
  runLine(now_);
  return received_.size();
}

std::string SimulatedMachine::serialRead(std::size_t n) {
  runLine(now_);
  std::string out = received_.substr(0, n);
  received_.erase(0, out.size());
  return out;
}

std::string SimulatedMachine::sentText() const {
  std::string all;
  for (const WireEntry& e : wire_)
    if (e.fromProgram) all += e.bytes;
  return all;
}

std::vector<std::string> SimulatedMachine::sentCommands() const {
  std::vector<std::string> commands;
  std::string current;
  for (char c : sentText()) {
    current += c;
    if (c == ';') {
      commands.push_back(current);
      current.clear();
    }
  }
  // A command still without its semicolon is listed last: "ID;FA" gives "ID;" and "FA".
  if (!current.empty()) commands.push_back(current);
  return commands;
}

// --- time ---

void SimulatedMachine::waitForInput(Micros deadline) {
  // The hook may itself lead to a wait; the flag keeps it from being called again inside that one.
  if (waitHook_ && !inHook_) {
    inHook_ = true;
    waitHook_();
    inHook_ = false;
  }
  // A planned termination cuts the wait short, so that the program can see it in time.
  if (terminationAt_ > now_) deadline = std::min(deadline, terminationAt_);
  // Bytes already received do not end the wait; a change from this size does.
  std::size_t before = received_.size();
  if (runClients()) return;
  // A lost port ends one wait, which lets the program find out. Without the flag every later wait
  // would return at once and the clock would stand still.
  if (serialGone() && !goneSeen_) {
    goneSeen_ = true;
    return;
  }
  // Room on the line matters only to a wait that began without it.
  bool backlogged = serialBacklog() > 0;
  for (;;) {
    Micros next = std::min(nextLineEvent(), nextClientEvent());
    if (!keys_.empty()) next = std::min(next, keys_.begin()->first);
    if (backlogged) next = std::min(next, roomAt());
    if (next > deadline) break;
    if (next > timeLimit_) throw SimulationStopped{"virtual time limit reached"};
    // An event overdue at the start must not turn the clock back.
    now_ = std::max(now_, next);
    runLine(now_);
    bool clientActed = runClients();
    bool keyReady = !keys_.empty() && keys_.begin()->first <= now_;
    // Traffic that stays on the radio's side does not end the wait; the loop goes on to the next
    // event.
    if (keyReady || clientActed || received_.size() != before ||
        (backlogged && serialBacklog() == 0))
      return;
  }
  if (deadline == kForever)
    throw SimulationStopped{"the program waits for ever with nothing to come"};
  if (deadline > timeLimit_) throw SimulationStopped{"virtual time limit reached"};
  // Nothing came in time, so the clock jumps to the deadline without any real waiting.
  now_ = std::max(now_, deadline);
  runLine(now_);
  runClients();
}

}  // namespace platform
