#pragma once
// A memory reply is taken only whole: "MR", one character, the channel field asked for,
// the eleven digits of the frequency, the mode digit, five characters and ";", its only
// one. Any other reply is a failed read, like one that never came, so that no junk
// reaches a memory file, the screen or the radio.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace radio {

struct RadioLink;

inline constexpr int kMemoryReplyLength = 24;

// What a whole memory reply holds for the channel.
struct MemoryContents {
  std::int64_t frequencyHz = 0;
  int mode = 0;            // the mode digit; 0 on an empty channel
  bool lockedOut = false;  // skipped by the radio's own scan: "1" after the mode digit
  bool operator==(const MemoryContents&) const = default;
};

// channelField: the three characters the read command carried, in the form it went out.
// nullopt unless the reply is whole.
std::optional<MemoryContents> decodeMemoryReply(std::string_view reply,
                                                std::string_view channelField);
bool wellFormedMemoryReply(std::string_view reply, std::string_view channelField);

// Asks for channel nn ("mr00" nn ";", banked when the radio is) and gives the reply only
// when it is whole. A broken one ends in the failure box at once, as silence would after
// the time-out: nullopt, and restartRequested is set.
std::optional<std::string> askMemory(RadioLink& link, std::string_view nn);
// The same, decoded.
std::optional<MemoryContents> askMemoryContents(RadioLink& link, std::string_view nn);

}  // namespace radio
