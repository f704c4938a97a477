#pragma once
// An operator at the keyboard of a VarnmainRun: steps that each wait for a text on the
// screen (and for the keys of the step before to have been taken), then type their keys.

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "harness/varnmain_run.h"

namespace harness {

// Keys from a script: a name in braces is that key ("{F2}", "{Enter}", "{Esc}", "{Bksp}",
// "{Del}", the cursor block's "{Up}", "{Down}", "{Left}", "{Right}", "{PgDn}"; F1 to F10),
// every other character types itself ("14.275{Enter}").
// A name it does not know, or a control character, throws std::invalid_argument.
std::vector<platform::KeyEvent> keysOf(std::string_view script);

class KeyScript {
 public:
  // Installs itself as the run's wait hook; the first step gets past the start-up pause.
  explicit KeyScript(VarnmainRun& vm);

  // Types keys once waitFor is shown and the virtual time is at least notBefore; check
  // runs first, on the screen as it is then.
  KeyScript& when(std::string waitFor, std::string_view keys, std::function<void()> check = {},
                  platform::Micros notBefore = platform::Micros(0));
  KeyScript& when(std::string waitFor, platform::KeyEvent key, std::function<void()> check = {},
                  platform::Micros notBefore = platform::Micros(0));
  // The first step of a command: the operating screen has settled with the radio's status.
  KeyScript& idleThen(std::string_view keys, std::function<void()> check = {});
  // Runs check once the screen shows waitFor (and every key so far has been taken).
  KeyScript& then(std::string waitFor, std::function<void()> check);
  // Keys at times counted from the first command the program sends after the step before
  // typed, each pressed at exactly its time, so that a key can fall at a given point of a
  // dwell or a step. started gets that command's place in the machine's wire.
  KeyScript& timedFromFirstCommand(
      std::vector<std::pair<platform::Micros, platform::KeyEvent>> keys,
      std::function<void(std::size_t firstCommand)> started = {});
  // Keys at times counted from the first wait at which the screen shows waitFor, once the
  // keys of the step before have all been taken, each pressed at exactly its time: a key
  // at a given point after a screen comes up. started gets that moment.
  KeyScript& timedFromShown(std::string waitFor,
                            std::vector<std::pair<platform::Micros, platform::KeyEvent>> keys,
                            std::function<void(platform::Micros shownAt)> started = {});

  // Runs at every wait, before the steps, in the order given: a fault put in at the
  // moment a command goes out, or a look at the screen at a given time.
  void everyWait(std::function<void()> step) { everyWait_.push_back(std::move(step)); }

  // Runs the program to the time limit (or its end); fails, naming the step it stopped at
  // and showing the screen, unless every step was taken.
  ::testing::AssertionResult runToEnd(platform::Micros limit);

  std::size_t stepsDone() const { return done_; }
  std::size_t steps() const { return steps_.size(); }

 private:
  struct TimedKeys {
    std::vector<std::pair<platform::Micros, platform::KeyEvent>> keys;
    std::function<void(std::size_t)> startedAtCommand;     // timed from the first command
    std::function<void(platform::Micros)> startedAtShown;  // timed from the step's waitFor
  };
  struct Step {
    std::string waitFor;
    std::vector<platform::KeyEvent> keys;
    std::function<void()> check;
    platform::Micros notBefore{0};
    std::optional<TimedKeys> timed;  // in place of keys
  };
  void onWait();
  // Whether the timed step could start, and pressed its keys if so.
  bool pressTimed(const Step& step);
  // When the first command after the step before went out, and its place in the wire.
  std::optional<platform::Micros> firstCommandAt(std::size_t& first) const;
  void pressFrom(platform::Micros from, const TimedKeys& timed);

  VarnmainRun& vm_;
  std::vector<std::function<void()>> everyWait_;
  std::vector<Step> steps_;
  std::size_t done_ = 0;
  platform::Micros lastKeyAt_{0};
  std::size_t wireMark_ = 0;  // the wire's length when the last step was taken
};

// The commands a menu command sent: those after the n-th "ai0;" (from 1) up to the next
// "ai1;".
std::vector<std::string> commandWire(const std::vector<std::string>& sent, int n = 1);

}  // namespace harness
