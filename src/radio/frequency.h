#pragma once
// A frequency as the radio knows it: the range it tunes, the eleven digits of hertz a
// command carries and the reply to "fa;" or "fb;".

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace radio {

// What the radio tunes, and so what a typed or shared frequency may be.
inline constexpr std::int64_t kLowestHz = 30'000;
inline constexpr std::int64_t kHighestHz = 29'999'999;

inline constexpr int kWireDigits = 11;
inline constexpr std::int64_t kHighestWireHz = 99'999'999'999;
// "FA", the eleven digits, ";".
inline constexpr int kFrequencyReplyLength = 2 + kWireDigits + 1;

// The eleven digits of hz, zeros in front: 14,250,000 Hz is "00014250000". hz is 0 to
// kHighestWireHz.
std::string wireFrequency(std::int64_t hz);

// The hertz of a whole reply to "fa;" (vfo 0) or "fb;" (vfo 1): "FA" or "FB", eleven
// digits, ";". nullopt for anything else, so that a garbled reply is never shown.
std::optional<std::int64_t> decodeFrequencyReply(std::string_view reply, int vfo);

// The reply to "fa;" (vfo 0) or "fb;" (vfo 1) that says hz; the radio also takes it as the
// command that tunes that VFO.
std::string frequencyReply(int vfo, std::int64_t hz);

}  // namespace radio
