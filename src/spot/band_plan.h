#pragma once
// Which band a spot is on and the mode to tune it in. The comment says it when it names a
// mode ("CW", "FT8", "RTTY"); otherwise the part of the band it is in does: the CW
// portion at the bottom, then the digital one, then phone. Phone is LSB below 10 MHz and
// USB above, as the bands are worked.

#include <cstdint>
#include <string>
#include <string_view>

namespace spot {

// Whether the radio tunes hertz (radio::kLowestHz to radio::kHighestHz).
bool tunable(std::int64_t hertz);

enum class Kind { Cw, Phone, Digital };

struct Band {
  int key;           // the digit that picks it: 1 (160 m) to 9 (10 m)
  const char* name;  // "20 m"
  std::int64_t low, high;
  std::int64_t digitalFrom;  // the CW portion ends here
  std::int64_t phoneFrom;    // and the digital one here (high + 1: no phone)
};

// The band of hertz, or nullptr outside the nine amateur bands.
const Band* bandOf(std::int64_t hertz);
const Band* bandOfKey(int key);

struct ModeChoice {
  std::string rigMode;  // as rigctld takes it: "CW", "USB", "LSB", "RTTY", "AM", "FM"
  std::string spoken;   // as said and shown: "CW", "SSB", "FT8", "RTTY"
  Kind kind;
};

ModeChoice chooseMode(std::int64_t hertz, std::string_view comment);

}  // namespace spot
