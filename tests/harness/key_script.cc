#include "harness/key_script.h"

namespace harness {

using namespace std::chrono_literals;

std::vector<platform::KeyEvent> keysOf(std::string_view script) {
  std::vector<platform::KeyEvent> keys;
  for (char c : script) {
    if (c == '\r')
      keys.push_back(platform::keys::enter);
    else if (c == '\b')
      keys.push_back(platform::keys::backspace);
    else if (c == '\x1b')
      keys.push_back(platform::keys::esc);
    else if ((c >= 1 && c <= 7) || c == 9 || c == 10)
      keys.push_back(platform::keys::function(c));
    else
      keys.push_back(platform::keys::character(c));
  }
  return keys;
}

KeyScript::KeyScript(VarnmainRun& vm) : vm_(vm) {
  when("Press any key to continue", " ");
  vm_.machine.setWaitHook([this] { onWait(); });
}

KeyScript& KeyScript::when(std::string waitFor, std::string_view keys, std::function<void()> check,
                           platform::Micros notBefore) {
  steps_.push_back(Step{std::move(waitFor), keysOf(keys), std::move(check), notBefore});
  return *this;
}

KeyScript& KeyScript::when(std::string waitFor, platform::KeyEvent key, std::function<void()> check,
                           platform::Micros notBefore) {
  steps_.push_back(Step{std::move(waitFor), {key}, std::move(check), notBefore});
  return *this;
}

KeyScript& KeyScript::idleThen(std::string_view keys, std::function<void()> check) {
  // Two seconds after the start-up pause the first status has long been shown.
  return when("10)Quit", keys, std::move(check), 2s);
}

KeyScript& KeyScript::then(std::string waitFor, std::function<void()> check) {
  steps_.push_back(Step{std::move(waitFor), {}, std::move(check), platform::Micros(0)});
  return *this;
}

void KeyScript::onWait() {
  if (everyWait_) everyWait_();
  if (done_ >= steps_.size()) return;
  platform::SimulatedMachine& m = vm_.machine;
  Step& step = steps_[done_];
  // The keys of the step before must have been delivered and a little time given to them.
  if (m.keysPending() > 0 || m.now() < lastKeyAt_ + 50ms) return;
  platform::Micros notBefore = step.notBefore;
  if (done_ > 0 && notBefore > 0us) notBefore += lastKeyAt_;
  if (m.now() < notBefore || !vm_.shows(step.waitFor)) return;
  ++done_;
  if (step.check) step.check();
  platform::Micros at = m.now() + 20ms;
  for (const platform::KeyEvent& key : step.keys) {
    m.pressAt(at, key);
    lastKeyAt_ = at;
    at += 20ms;
  }
}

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
