#pragma once
// The spots kept, newest first. A cluster sends the same station again and again as
// others hear it: the same DX within 1 kHz within ten minutes is one entry, brought up to
// date and to the top. At most kLimit are kept, so a flood costs no more memory than a
// quiet day; the oldest go first.

#include <cstddef>
#include <deque>
#include <string>
#include <vector>

#include "platform/time.h"
#include "spot/band_plan.h"
#include "spot/spot.h"

namespace spot {

struct Entry {
  Spot spot;
  ModeChoice mode;
  platform::Micros heardAt{0};  // when it last came, on the machine's clock
};

// What the operator asked to see: a band (0: all), the kinds, a part of a call.
struct Filter {
  int bandKey = 0;
  bool cw = true, phone = true, digital = true;
  std::string call;  // upper case; "" for any
  bool passes(const Entry& e) const;
};

class SpotList {
 public:
  static constexpr std::size_t kLimit = 1000;
  static constexpr std::int64_t kSameWithinHertz = 1000;
  static constexpr platform::Micros kSameWithin = std::chrono::minutes(10);

  enum class Added { Refused, New, Updated };
  // Refused: not a frequency the radio tunes.
  Added add(const Spot& spot, platform::Micros now);

  std::size_t size() const { return entries_.size(); }
  // The entries the filter passes, newest first, as indices for at().
  std::vector<std::size_t> shown(const Filter& filter) const;
  const Entry& at(std::size_t index) const { return entries_[index]; }

 private:
  std::deque<Entry> entries_;  // newest first
};

}  // namespace spot
