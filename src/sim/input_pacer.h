#pragma once
// Characters coming in over the line at its pace: each takes one character time, one
// after the other, and is taken only once it has fully come in. A writer that outpaces the
// line then finds its own port full and is held, as at a radio.

#include <cstddef>

#include "platform/time.h"

namespace sim {

class InputPacer {
 public:
  // Taken in lots of at most this many, so that a reply follows its command closely.
  static constexpr std::size_t kLot = 16;

  explicit InputPacer(platform::Micros characterTime) : characterTime_(characterTime) {}

  // `waiting` characters are seen on an idle line at `at`: when the first lot of them has
  // come in. The line carries them from `at` (or from when the last one taken came in).
  platform::Micros due(std::size_t waiting, platform::Micros at);
  // More wait right behind the lot taken: when the next lot has come in, counted from the
  // last one taken however late the reader was.
  platform::Micros next(std::size_t waiting);
  std::size_t lot() const { return lot_; }
  // n of the lot were taken.
  void took(std::size_t n);

 private:
  platform::Micros schedule(std::size_t waiting, platform::Micros start);

  platform::Micros characterTime_;
  platform::Micros start_{0};     // when the lot began to come in
  platform::Micros lineFree_{0};  // when the last character taken had come in
  std::size_t lot_ = 0;
};

}  // namespace sim
