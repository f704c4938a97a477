/*
 * Times the arrival of lots of characters: due() or next() fixes a lot's start and size, and
 * took() then moves lineFree_ on from that start.
 */
#include "sim/input_pacer.h"

#include <algorithm>

namespace sim {

platform::Micros InputPacer::schedule(std::size_t waiting, platform::Micros start) {
  start_ = start;
  lot_ = std::min(std::max<std::size_t>(waiting, 1), kLot);
  return start_ + characterTime_ * static_cast<long>(lot_);
}

platform::Micros InputPacer::due(std::size_t waiting, platform::Micros at) {
  return schedule(waiting, std::max(at, lineFree_));
}

platform::Micros InputPacer::next(std::size_t waiting) { return schedule(waiting, lineFree_); }

void InputPacer::took(std::size_t n) {
  // A short read moves the line on only by what was taken: 4 of 10 from 0 at 100 each gives 400.
  lineFree_ = start_ + characterTime_ * static_cast<long>(std::min(n, lot_));
  lot_ = 0;
}

}  // namespace sim
