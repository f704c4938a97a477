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

platform::KeyEvent namedKey(std::string_view name) {
  for (const NamedKey& k : kNamedKeys)
    if (k.name == name) return k.key;
  throw std::invalid_argument("no key named {" + std::string(name) + "} in a key script");
}

}  // namespace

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

KeyScript& KeyScript::timedFromFirstCommand(
    std::vector<std::pair<platform::Micros, platform::KeyEvent>> keys,
    std::function<void(std::size_t)> started) {
  Step step;
  step.timed = TimedKeys{std::move(keys), std::move(started)};
  steps_.push_back(std::move(step));
  return *this;
}

::testing::AssertionResult KeyScript::runToEnd(platform::Micros limit) {
  vm_.run(limit);
  if (done_ == steps_.size()) return ::testing::AssertionSuccess();
  const Step& step = steps_[done_];
  const std::string awaited = step.timed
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
  // The keys of the step before must have been delivered and a little time given to them.
  if (m.keysPending() > 0 || m.now() < lastKeyAt_ + 50ms) return;
  if (step.timed) {
    if (pressTimed(*step.timed)) ++done_;
    return;
  }
  platform::Micros notBefore = step.notBefore;
  if (done_ > 0 && notBefore > 0us) notBefore += lastKeyAt_;
  if (m.now() < notBefore || !vm_.shows(step.waitFor)) return;
  ++done_;
  wireMark_ = m.wire().size();
  if (step.check) step.check();
  platform::Micros at = m.now() + 20ms;
  for (const platform::KeyEvent& key : step.keys) {
    m.pressAt(at, key);
    lastKeyAt_ = at;
    at += 20ms;
  }
}

bool KeyScript::pressTimed(const TimedKeys& timed) {
  platform::SimulatedMachine& m = vm_.machine;
  const std::vector<platform::WireEntry>& wire = m.wire();
  std::size_t first = wireMark_;
  while (first < wire.size() && !wire[first].fromProgram) ++first;
  if (first == wire.size()) return false;
  const platform::Micros from = wire[first].at;
  for (const auto& [after, key] : timed.keys) {
    m.pressAt(from + after, key);
    lastKeyAt_ = std::max(lastKeyAt_, from + after);
  }
  wireMark_ = wire.size();
  if (timed.started) timed.started(first);
  return true;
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
