/*
 * Serves what can happen while a program waits: keys, one timer, background work, loss of the
 * serial port and termination. service makes one pass over them, and the calls that wait, read
 * keys or idle go through it, so handlers run on the caller's stack inside those calls. A handler
 * may wait too, which nests service; the running flags then keep it from being started inside
 * itself. Claimed keys go to their handlers, and the rest queue in typed_ for readKey and waitKey.
 */
#include "platform/events.h"

#include <algorithm>

namespace platform {

namespace {
// Like the PC's keyboard buffer, typed keys beyond this are dropped.
constexpr std::size_t kTypeAhead = 64;
}  // namespace

Events::Events(Machine& machine) : machine_(machine) {}

Events::KeyId Events::claimKey(std::uint8_t scan, bool extended, Handler handler) {
  claimed_.push_back(Claimed{scan, extended, std::move(handler)});
  return static_cast<KeyId>(claimed_.size() - 1);
}

// Enabling a key runs its remembered press at once, inside this call; disabling forgets it.
// pressHeld is a single flag, so several presses while held run the handler once.
void Events::setKeyState(KeyId id, KeyState state) {
  Claimed& key = claimed_.at(static_cast<std::size_t>(id));
  key.state = state;
  if (state == KeyState::Disabled) key.pressHeld = false;
  if (state == KeyState::Enabled && key.pressHeld && !key.running) {
    key.pressHeld = false;
    runKey(key);
  }
}

KeyState Events::keyState(KeyId id) const {
  return claimed_.at(static_cast<std::size_t>(id)).state;
}

bool Events::keyPressHeld(KeyId id) const {
  return claimed_.at(static_cast<std::size_t>(id)).pressHeld;
}

void Events::setFunctionKeyLetter(int n, std::string letter) {
  if (n >= 1 && n <= 10) functionLetters_[n - 1] = std::move(letter);
}

void Events::clearFunctionKeyLetters() {
  for (auto& l : functionLetters_) l.clear();
}

void Events::runKey(Claimed& key) {
  // The handler may change the key's state; a press meanwhile is remembered and runs
  // when the handler is done, if the key is still enabled then.
  do {
    key.pressHeld = false;
    key.running = true;
    Handler handler = key.handler;
    handler();
    key.running = false;
  } while (key.pressHeld && key.state == KeyState::Enabled);
}

void Events::dispatch(const KeyEvent& event) {
  for (Claimed& key : claimed_) {
    if (event.scan == 0 || key.scan != event.scan || key.extended != event.extended) continue;
    switch (key.state) {
      case KeyState::Enabled:
        if (key.running)
          key.pressHeld = true;
        else
          runKey(key);
        return;
      case KeyState::Held: key.pressHeld = true; return;
      // Leads to the break after the switch: later claims on the same key are not tried and the
      // press is queued as typed.
      case KeyState::Disabled: break;
    }
    break;
  }
  KeyEvent typed = event;
  bool functionKey = event.ch == 0 && event.scan >= scan::kF1 && event.scan <= scan::kF10;
  if (functionKey) {
    // F3 has index 2, the slot that setFunctionKeyLetter fills for n = 3.
    const std::string& letter = functionLetters_[event.scan - scan::kF1];
    if (!letter.empty()) typed = KeyEvent{static_cast<std::uint8_t>(letter[0]), 0, false};
  }
  if (typed_.size() < kTypeAhead) typed_.push_back(typed);
}

void Events::armTimer(Micros interval, Handler handler) {
  timer_.armed = true;
  timer_.interval = std::max(interval, Micros(1));
  timer_.due = machine_.now() + timer_.interval;
  timer_.handler = std::move(handler);
}

void Events::stopTimer() { timer_.armed = false; }

void Events::fireTimerIfDue() {
  if (!timer_.armed || timer_.running || machine_.now() < timer_.due) return;
  // Set before the handler runs, so an armTimer inside it has the last word. Counting from now
  // means missed periods are not made up: due 5000, interval 1000, served at 7300 gives 8300.
  timer_.due = machine_.now() + timer_.interval;
  timer_.running = true;
  Handler handler = timer_.handler;  // the handler may arm another timer
  handler();
  timer_.running = false;
}

void Events::runBackground() {
  for (Background& b : background_) {
    if (b.running) continue;
    b.running = true;
    Handler handler = b.handler;
    handler();
    b.running = false;
  }
}

Micros Events::wakeFor(Micros until) const {
  // Running work is left out: it cannot start again yet, and a due time already past would end
  // each wait at once.
  if (timer_.armed && !timer_.running) until = std::min(until, timer_.due);
  for (const Background& b : background_)
    if (b.due && !b.running) until = std::min(until, b.due());
  return until;
}

void Events::service() {
  if (machine_.terminationRequested() && terminationHandler_ && !terminating_) {
    // Not reset afterwards, so the termination handler runs only once.
    terminating_ = true;
    terminationHandler_();
  }
  if (serialGoneHandler_ && !serialGoneRunning_ && machine_.serialGone()) {
    serialGoneRunning_ = true;
    Handler handler = serialGoneHandler_;
    handler();
    serialGoneRunning_ = false;
  }
  while (auto key = machine_.pollKey()) dispatch(*key);
  fireTimerIfDue();
  runBackground();
}

bool Events::waitUntil(const std::function<bool()>& done, Micros deadline) {
  for (;;) {
    service();
    // Tested before the deadline, so a condition met in the last pass still counts as success.
    if (done && done()) return true;
    Micros now = machine_.now();
    if (now >= deadline) return false;
    machine_.waitForInput(wakeFor(deadline));
  }
}

void Events::pause(Micros duration) {
  Micros deadline = machine_.now() + duration;
  waitUntil(nullptr, deadline);
}

std::optional<KeyEvent> Events::readKey() {
  service();
  if (typed_.empty()) return std::nullopt;
  KeyEvent key = typed_.front();
  typed_.pop_front();
  return key;
}

KeyEvent Events::waitKey() {
  waitUntil([this] { return !typed_.empty(); });
  KeyEvent key = typed_.front();
  typed_.pop_front();
  return key;
}

void Events::discardKeys(std::size_t atMost) {
  // Brings in keys the machine still holds; enabled claimed keys run their handlers here and are
  // not discarded.
  service();
  while (atMost-- > 0 && !typed_.empty()) typed_.pop_front();
}

void Events::writeSerial(std::string_view bytes) {
  machine_.serialWrite(bytes);
  // Events are served while the bytes drain, so handlers may run before this returns.
  if (machine_.serialBacklog() > 0) waitUntil([this] { return machine_.serialBacklog() == 0; });
}

void Events::idle(const std::function<bool()>& workWaiting) {
  service();
  if (!typed_.empty() || (workWaiting && workWaiting()) || machine_.terminationRequested()) return;
  // Sleeps no longer than to the next second of wall time.
  machine_.waitForInput(wakeFor(machine_.nextWallSecond()));
  service();
}

}  // namespace platform
