#pragma once
// One time base for the whole machine layer: microseconds on a monotonic clock (real on
// the posix machine, virtual on the simulated one).

#include <chrono>
#include <cstdint>

namespace platform {

using Micros = std::chrono::microseconds;
using std::chrono_literals::operator""ms;
using std::chrono_literals::operator""s;
using std::chrono_literals::operator""us;

inline constexpr Micros kForever = Micros::max();

// Loop passes of the counted pauses, turned into time: n passes last n / 200,000 s. The
// pauses run on the clock, so there is no speed to measure.
inline constexpr std::int64_t kLoopsPerSecond = 200000;
constexpr Micros loopPasses(std::int64_t passes) {
  return Micros(passes * 1000000 / kLoopsPerSecond);
}

// Local wall-clock time, for the clock and date readouts.
struct LocalTime {
  int year = 2000;  // four digits
  int month = 1;    // 1..12
  int day = 1;      // 1..31
  int hour = 0;
  int minute = 0;
  int second = 0;
};

}  // namespace platform
