/*
 * Hands lines to the announcer program and spaces out the frequency ones. Ordinary lines go
 * straight through, while a frequency line may be parked until service finds it due. A failed
 * start or send leaves a text for takeProblem, and a failed send also switches announcing off and
 * drops the parked line.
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

void Announcer::send(std::string_view line) {
  if (!on_ || line.empty()) return;
  if (machine_.announce(line)) return;
  on_ = false;
  pendingFrequency_.reset();
  std::string why = machine_.announcerProblem();
  problem_ = "Announcer stopped: " + (why.empty() ? std::string("it has ended") : why);
}

void Announcer::say(std::string_view line) { send(line); }

void Announcer::sayFrequency(std::string line) {
  if (!on_) return;
  platform::Micros now = machine_.now();
  // A parked line bars the direct way, so a newer frequency replaces it. The test for min() comes
  // first because subtracting it from now would overflow.
  if (!pendingFrequency_ && (lastFrequencyAt_ == platform::Micros::min() ||
                             now - lastFrequencyAt_ >= kFrequencySpacing)) {
    lastFrequencyAt_ = now;
    send(line);
    return;
  }
  pendingFrequency_ = std::move(line);
}

platform::Micros Announcer::nextDue() const {
  if (!pendingFrequency_) return platform::kForever;
  return lastFrequencyAt_ + kFrequencySpacing;
}

void Announcer::service() {
  if (!pendingFrequency_ || machine_.now() < nextDue()) return;
  std::string line = std::move(*pendingFrequency_);
  pendingFrequency_.reset();
  lastFrequencyAt_ = machine_.now();
  send(line);
}

std::optional<std::string> Announcer::takeProblem() {
  std::optional<std::string> p = std::move(problem_);
  // Moving out of an optional leaves it engaged, so without the reset a second call would report
  // an emptied text.
  problem_.reset();
  return p;
}

}  // namespace core
