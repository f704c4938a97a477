#include "sim/line_pacer.h"

#include <algorithm>

namespace sim {

platform::Micros LinePacer::send(std::string_view bytes, platform::Micros at) {
  platform::Micros start = at;
  if (queue_.empty()) {
    // The last character may still be leaving: start when it is out.
    start = std::max(at, headDone_);
    if (!bytes.empty()) headDone_ = start + characterTime_;
  } else {
    // After the last character queued.
    start = std::max(at, headDone_ + characterTime_ * static_cast<long>(queue_.size() - 1));
  }
  queue_.append(bytes);
  return start;
}

std::string LinePacer::due(platform::Micros at) {
  if (queue_.empty() || at < headDone_) return {};
  std::size_t n = queue_.size();
  if (characterTime_.count() > 0)
    n = std::min<std::size_t>(n, static_cast<std::size_t>((at - headDone_) / characterTime_) + 1);
  std::string out = queue_.substr(0, n);
  queue_.erase(0, n);
  headDone_ += characterTime_ * static_cast<long>(n);
  // headDone_ now marks when the new head leaves; with an empty queue it is when the line
  // falls free (minus one character time), which send() accounts for.
  if (queue_.empty()) headDone_ -= characterTime_;
  return out;
}

}  // namespace sim
