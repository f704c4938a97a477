/*
 * Messages and typed keys go straight to the machine, while state and frequency lines are held
 * until service() runs; nextDue() tells the caller when that is worth doing. Every line leaves
 * through send(), where a refused line switches announcing off.
 */
#include "core/announcer.h"

namespace core {

void Announcer::start(const std::string& command) {
  if (command.empty()) return;
  platform::Status started = machine_.startAnnouncer(command);
  if (!started) {
    problem_ = "Announcer not started: " + started.message;
    return;
  }
  on_ = true;
}

// A refusal also drops what was held, so nextDue() no longer asks for service.
void Announcer::send(std::string_view line, platform::Urgency urgency) {
  if (!on_ || line.empty()) return;
  if (machine_.announce(line, urgency)) return;
  on_ = false;
  heldState_.clear();
  pendingFrequency_.reset();
  std::string why = machine_.announcerProblem();
  problem_ = "Announcer stopped: " + (why.empty() ? std::string("it has ended") : why);
}

void Announcer::say(std::string_view line) { send(line, platform::Urgency::kMessage); }

void Announcer::sayTyped(std::string_view key) { send(key, platform::Urgency::kTyped); }

void Announcer::holdState(std::string line) {
  if (!on_ || line.empty()) return;
  heldState_.push_back(std::move(line));
}

void Announcer::sayState(const std::vector<std::string>& lines) {
  for (const std::string& line : lines) holdState(line);
}

void Announcer::sayFrequency(std::string line) {
  if (!on_) return;
  platform::Micros now = machine_.now();
  // The min() test stands first because subtracting min() from the time would overflow. While a
  // line is pending, a newer one replaces it: changes at 0, 100 and 300 ms give the first and, at
  // 500 ms, the third.
  if (!pendingFrequency_ && (lastFrequencyAt_ == platform::Micros::min() ||
                             now - lastFrequencyAt_ >= kFrequencySpacing)) {
    lastFrequencyAt_ = now;
    holdState(std::move(line));
    return;
  }
  pendingFrequency_ = std::move(line);
}

platform::Micros Announcer::nextDue() const {
  if (!heldState_.empty()) return machine_.now();
  if (!pendingFrequency_) return platform::kForever;
  return lastFrequencyAt_ + kFrequencySpacing;
}

void Announcer::service() {
  if (pendingFrequency_ && machine_.now() >= lastFrequencyAt_ + kFrequencySpacing) {
    holdState(std::move(*pendingFrequency_));
    pendingFrequency_.reset();
    lastFrequencyAt_ = machine_.now();
  }
  // Moved out first, because a refused line makes send() clear heldState_ during the loop.
  std::vector<std::string> lines = std::move(heldState_);
  heldState_.clear();
  platform::Urgency urgency = platform::Urgency::kState;
  for (const std::string& line : lines) {
    send(line, urgency);
    urgency = platform::Urgency::kStateContinued;
  }
}

std::optional<std::string> Announcer::takeProblem() {
  std::optional<std::string> p = std::move(problem_);
  // A moved-from optional still holds a value, so the reset is what makes this a one-time report.
  problem_.reset();
  return p;
}

}  // namespace core
