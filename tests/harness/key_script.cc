/*
 * Drives a program run by a list of steps, each waiting for a text on the screen or for a command
 * on the wire before it schedules its keys. Steps are added first; the run then advances them from
 * the machine's wait hook, strictly in order and at most one at a wait. The time of the last key
 * and a mark in the wire log link each step to the one before, so that a step does not react to
 * something older than itself.
 */
#include "harness/key_script.h"

#include <algorithm>
#include <stdexcept>

namespace harness {

using namespace std::chrono_literals;

namespace {

struct NamedKey {
  std::string_view name;
  platform::KeyEvent key;
};

const NamedKey kNamedKeys[] = {
    {"Enter", platform::keys::enter},      {"Esc", platform::keys::esc},
    {"Bksp", platform::keys::backspace},   {"Del", platform::keys::del},
    {"Up", platform::keys::up(true)},      {"Down", platform::keys::down(true)},
    {"Left", platform::keys::left(true)},  {"Right", platform::keys::right(true)},
    {"PgDn", platform::keys::pgDn(true)},  {"F1", platform::keys::function(1)},
    {"F2", platform::keys::function(2)},   {"F3", platform::keys::function(3)},
    {"F4", platform::keys::function(4)},   {"F5", platform::keys::function(5)},
    {"F6", platform::keys::function(6)},   {"F7", platform::keys::function(7)},
    {"F8", platform::keys::function(8)},   {"F9", platform::keys::function(9)},
    {"F10", platform::keys::function(10)},
};

// Names must match exactly, capitals included: {enter} throws where {Enter} is found.
platform::KeyEvent namedKey(std::string_view name) {
  for (const NamedKey& k : kNamedKeys)
    if (k.name == name) return k.key;
  throw std::invalid_argument("no key named {" + std::string(name) + "} in a key script");
}

}  // namespace

// Braces name a key and other characters stand for themselves, so "ab{Enter}" gives three keys. An
// opening brace can therefore not be typed from a script, while a lone closing one can.
std::vector<platform::KeyEvent> keysOf(std::string_view script) {
  std::vector<platform::KeyEvent> keys;
  for (std::size_t i = 0; i < script.size(); ++i) {
    char c = script[i];
    if (c == '{') {
      std::size_t end = script.find('}', i);
      if (end == std::string_view::npos)
        throw std::invalid_argument("a key name without its } in a key script");
      keys.push_back(namedKey(script.substr(i + 1, end - i - 1)));
      i = end;
    } else if (static_cast<unsigned char>(c) < 32 || c == 127) {
      throw std::invalid_argument("a control character in a key script: name the key in braces");
    } else {
      keys.push_back(platform::keys::character(c));
    }
  }
  return keys;
}

// Puts the step that leaves the start-up pause ahead of the caller's own. The hook keeps this
// object's address, so the object must stay where it is for as long as the machine may wait.
KeyScript::KeyScript(VarnmainRun& vm) : vm_(vm) {
  when("Press any key to continue", " ");
  vm_.machine.setWaitHook([this] { onWait(); });
}

KeyScript& KeyScript::when(std::string waitFor, std::string_view keys, std::function<void()> check,
                           platform::Micros notBefore) {
  steps_.push_back(
      Step{std::move(waitFor), keysOf(keys), std::move(check), notBefore, std::nullopt});
  return *this;
}

KeyScript& KeyScript::when(std::string waitFor, platform::KeyEvent key, std::function<void()> check,
                           platform::Micros notBefore) {
  steps_.push_back(Step{std::move(waitFor), {key}, std::move(check), notBefore, std::nullopt});
  return *this;
}

KeyScript& KeyScript::idleThen(std::string_view keys, std::function<void()> check) {
  // Two seconds after the start-up pause the first status has long been shown.
  return when("10)Quit", keys, std::move(check), 2s);
}

KeyScript& KeyScript::then(std::string waitFor, std::function<void()> check) {
  steps_.push_back(
      Step{std::move(waitFor), {}, std::move(check), platform::Micros(0), std::nullopt});
  return *this;
}

// Leaving the awaited text empty is what marks the step as timed from a command; with a text it
// would be timed from the screen.
KeyScript& KeyScript::timedFromFirstCommand(
    std::vector<std::pair<platform::Micros, platform::KeyEvent>> keys,
    std::function<void(std::size_t)> started) {
  Step step;
  step.timed = TimedKeys{std::move(keys), std::move(started), {}};
  steps_.push_back(std::move(step));
  return *this;
}

KeyScript& KeyScript::timedFromShown(
    std::string waitFor, std::vector<std::pair<platform::Micros, platform::KeyEvent>> keys,
    std::function<void(platform::Micros)> started) {
  Step step;
  step.waitFor = std::move(waitFor);
  step.timed = TimedKeys{std::move(keys), {}, std::move(started)};
  steps_.push_back(std::move(step));
  return *this;
}

::testing::AssertionResult KeyScript::runToEnd(platform::Micros limit) {
  // The steps advance inside this call, through the hook; afterwards a count short of the full
  // list names the step that was stuck.
  vm_.run(limit);
  if (done_ == steps_.size()) return ::testing::AssertionSuccess();
  const Step& step = steps_[done_];
  const std::string awaited = step.waitFor.empty()
                                  ? "the first command after the step before"
                                  : std::string(1, '"').append(utf8(step.waitFor)).append(1, '"');
  return ::testing::AssertionFailure()
         << "the script stopped at step " << done_ + 1 << " of " << steps_.size()
         << ", waiting for " << awaited << " (" << vm_.stopReason << ")\n"
         << vm_.screenDump();
}

void KeyScript::onWait() {
  for (const auto& step : everyWait_) step();
  if (done_ >= steps_.size()) return;
  platform::SimulatedMachine& m = vm_.machine;
  Step& step = steps_[done_];
  // The keys of the step before must have been taken; a step timed from a screen counts
  // from the moment it shows, so only the others give those keys a little time more.
  const bool timedFromShown = step.timed && !step.waitFor.empty();
  // With the last key at 1.040 s, an ordinary step is first considered at 1.090 s.
  if (m.keysPending() > 0 || (!timedFromShown && m.now() < lastKeyAt_ + 50ms)) return;
  if (step.timed) {
    if (pressTimed(step)) ++done_;
    return;
  }
  platform::Micros notBefore = step.notBefore;
  // The least time counts from the last key of the steps before: 2 s after a key at 5 s means not
  // before 7 s. Zero is left alone and means no such wait.
  if (done_ > 0 && notBefore > 0us) notBefore += lastKeyAt_;
  if (m.now() < notBefore || !vm_.shows(step.waitFor)) return;
  ++done_;
  // Marked before this step's keys are pressed, so that a following step timed from a command can
  // find the one they cause.
  wireMark_ = m.wire().size();
  // The check sees the screen as it was awaited, before the step's own keys can change it.
  if (step.check) step.check();
  platform::Micros at = m.now() + 20ms;
  for (const platform::KeyEvent& key : step.keys) {
    m.pressAt(at, key);
    lastKeyAt_ = at;
    at += 20ms;
  }
}

// False means that the awaited text or command has not come yet; nothing was scheduled, and the
// next wait tries again.
bool KeyScript::pressTimed(const Step& step) {
  const TimedKeys& timed = *step.timed;
  if (!step.waitFor.empty()) {
    if (!vm_.shows(step.waitFor)) return false;
    const platform::Micros from = vm_.machine.now();
    pressFrom(from, timed);
    if (timed.startedAtShown) timed.startedAtShown(from);
    return true;
  }
  std::size_t first = 0;
  const std::optional<platform::Micros> from = firstCommandAt(first);
  if (!from) return false;
  // Counts from the command's own time on the wire, not from the later wait that noticed it.
  pressFrom(*from, timed);
  if (timed.startedAtCommand) timed.startedAtCommand(first);
  return true;
}

// Skips what the radio sent since the mark. The index is set even when nothing is found, and is
// then the length of the wire.
std::optional<platform::Micros> KeyScript::firstCommandAt(std::size_t& first) const {
  const std::vector<platform::WireEntry>& wire = vm_.machine.wire();
  first = wireMark_;
  while (first < wire.size() && !wire[first].fromProgram) ++first;
  if (first == wire.size()) return std::nullopt;
  return wire[first].at;
}

void KeyScript::pressFrom(platform::Micros from, const TimedKeys& timed) {
  for (const auto& [after, key] : timed.keys) {
    vm_.machine.pressAt(from + after, key);
    // Keeps the latest time, as the keys need not be listed in order.
    lastKeyAt_ = std::max(lastKeyAt_, from + after);
  }
  // Moves the mark past the command just used, so that the next step timed from a command waits
  // for a new one.
  wireMark_ = vm_.machine.wire().size();
}

// Gives what was sent between the n-th "ai0;", counted from 1, and the next "ai1;", both left out.
// For "ai0;", "fa;", "ai1;", "ai0;", "md;" and n of 2 that is "md;": without a closing "ai1;" it
// runs to the end.
std::vector<std::string> commandWire(const std::vector<std::string>& sent, int n) {
  std::vector<std::string> out;
  int seen = 0;
  bool inside = false;
  for (const std::string& c : sent) {
    if (inside) {
      if (c == "ai1;") break;
      out.push_back(c);
    } else if (c == "ai0;" && ++seen == n) {
      inside = true;
    }
  }
  return out;
}

}  // namespace harness
