#pragma once
// What the simulated TS-940S holds, as a plain struct so that tests can compare and print
// it. The model changes it only through its commands and its front panel.

#include <array>
#include <cstdint>
#include <string>

namespace sim {

// What the radio answers to "id;". ID003 radios carry the banked memory-channel field,
// the VBT and slope controls and offsets to 9990 Hz; the others the plain field and 1280 Hz.
enum class Identity { id003, id004, id001 };

// "003", "004" or "001".
std::string identityDigits(Identity identity);
bool bankedChannels(Identity identity);
int offsetLimit(Identity identity);

inline constexpr int kChannels = 40;
inline constexpr int kSettingMax = 31;  // VBT and slope settings run 00 to 31

// Sources as the status message numbers them.
inline constexpr int kVfoA = 0;
inline constexpr int kVfoB = 1;
inline constexpr int kMemory = 2;

struct MemoryChannel {
  std::int64_t hz = 0;  // 0: empty
  int mode = 0;         // 0: empty
  bool lockout = false;
  bool operator==(const MemoryChannel&) const = default;
};

struct RadioState {
  Identity identity = Identity::id003;
  std::array<std::int64_t, 2> vfoHz{};  // VFO A, VFO B
  std::array<int, 2> vfoMode{};         // mode digits 1..6
  std::array<MemoryChannel, kChannels> memories{};
  int source = kVfoA;  // kVfoA, kVfoB or kMemory
  int channel = 0;     // 0..39
  bool split = false;
  bool rit = false;
  bool xit = false;
  int offsetHz = 0;  // common RIT/XIT offset, a multiple of 10
  bool transmitting = false;
  bool autoInfo = false;
  int vbt = 0;
  int slopeHigh = 0;
  int slopeLow = 0;
  bool operator==(const RadioState&) const = default;
};

// The radio as it comes up: VFO A 14.250.00 USB, VFO B 7.050.00 LSB, the preset memories.
RadioState powerOnState(Identity identity);

}  // namespace sim
