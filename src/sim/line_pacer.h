#pragma once
// Bytes leaving the radio at the line's pace: each character takes one character time,
// characters of back-to-back messages follow each other without a gap, and a character
// may be written out once it has fully left.

#include <string>
#include <string_view>

#include "platform/time.h"

namespace sim {

class LinePacer {
 public:
  // characterTime 0: everything may be written at once.
  explicit LinePacer(platform::Micros characterTime) : characterTime_(characterTime) {}

  // Queues bytes that begin to leave at `at` (or when the line is free, if later).
  // Returns when they begin to leave.
  platform::Micros send(std::string_view bytes, platform::Micros at);
  // Takes the bytes that have fully left by `at`.
  std::string due(platform::Micros at);
  // When the next queued byte has left, if any is queued.
  bool idle() const { return queue_.empty(); }
  platform::Micros nextDue() const { return headDone_; }

 private:
  platform::Micros characterTime_;
  std::string queue_;
  platform::Micros headDone_{0};  // when queue_[0] has fully left
};

}  // namespace sim
