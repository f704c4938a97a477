#pragma once
// Claimed keys, the one timer, and every wait of the program. A DOS program had its key
// and timer events fire between any two statements; here they fire inside waits, the
// only places where time passes, and a running handler is never entered again.

#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/machine.h"

namespace platform {

enum class KeyState { Disabled, Held, Enabled };

class Events {
 public:
  using Handler = std::function<void()>;
  using KeyId = int;

  explicit Events(Machine& machine);

  Machine& machine() { return machine_; }

  // --- claimed keys ---
  // Claims the key with this scan code and extended flag; it starts disabled.
  KeyId claimKey(std::uint8_t scan, bool extended, Handler handler);
  // Enabled: a press runs the handler at the next service point, and a remembered press
  // runs now. Held: a press is remembered (at most one). Disabled: presses are ordinary
  // keystrokes and a remembered press is forgotten.
  void setKeyState(KeyId id, KeyState state);
  KeyState keyState(KeyId id) const;
  bool keyPressHeld(KeyId id) const;

  // While a disabled function key has a letter, pressing it types that letter.
  void setFunctionKeyLetter(int n, std::string letter);  // n = 1..10
  void clearFunctionKeyLetters();

  // --- the timer: one at a time; arming replaces; it repeats until stopped ---
  void armTimer(Micros interval, Handler handler);
  void stopTimer();
  bool timerArmed() const { return timer_.armed; }

  // --- ordinary keystrokes ---
  std::optional<KeyEvent> readKey();  // one waiting keystroke, if any (never blocks)
  KeyEvent waitKey();
  std::size_t keysWaiting() const { return typed_.size(); }
  void discardKeys(std::size_t atMost);

  // --- waits ---
  // Waits until done() holds or the deadline passes, serving keys and the timer between
  // steps. Returns whether done() held.
  bool waitUntil(const std::function<bool()>& done, Micros deadline = kForever);
  void pause(Micros duration);
  // The main loop's wait: returns at once when a keystroke waits or workWaiting() holds
  // (serial input, a remembered press the loop will run), else blocks until something
  // arrives or the wall clock begins a new second.
  void idle(const std::function<bool()>& workWaiting);
  // One service point: takes the keys that have arrived and fires a due timer.
  void service();

  // Work of the program's own that runs at every service point, never entered again while
  // it runs, so that it is done also while a command waits: the network server answers
  // its clients here, the announcer says a held-back line. `due` says when it next has
  // work by the clock alone, so that every wait wakes for it.
  void addBackgroundService(Handler handler, std::function<Micros()> due = {}) {
    background_.push_back(Background{std::move(handler), std::move(due)});
  }

  // --- the serial line ---
  // Writes to the serial port. While the port's output buffer is full the writer waits
  // here, keys and the timer served, as a real port holds it.
  void writeSerial(std::string_view bytes);

  // Run when a termination signal arrives (at a service point); it should end the process.
  void setTerminationHandler(Handler handler) { terminationHandler_ = std::move(handler); }
  // Run at a service point when the serial port's device has gone, never entered again
  // while it runs; it should end or restart the process.
  void setSerialGoneHandler(Handler handler) { serialGoneHandler_ = std::move(handler); }

 private:
  struct Claimed {
    std::uint8_t scan;
    bool extended;
    Handler handler;
    KeyState state = KeyState::Disabled;
    bool pressHeld = false;
    bool running = false;
  };
  struct Timer {
    bool armed = false;
    Micros interval{0};
    Micros due{0};
    Handler handler;
    bool running = false;
  };

  void dispatch(const KeyEvent& key);
  void runKey(Claimed& key);
  void fireTimerIfDue();
  void runBackground();
  // The earliest of until, the timer and the background services' own times.
  Micros wakeFor(Micros until) const;

  Machine& machine_;
  std::deque<Claimed> claimed_;  // stable references: handlers may claim keys
  std::deque<KeyEvent> typed_;
  std::string functionLetters_[10];
  Timer timer_;
  struct Background {
    Handler handler;
    std::function<Micros()> due;
    bool running = false;
  };
  std::deque<Background> background_;  // stable references: a service may add another
  Handler terminationHandler_;
  bool terminating_ = false;
  Handler serialGoneHandler_;
  bool serialGoneRunning_ = false;
};

}  // namespace platform
