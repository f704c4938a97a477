#pragma once
// A memory reply is taken only whole: "MR", one character, the channel field asked for,
// the eleven digits of the frequency, the mode digit, five characters and ";". Any other
// reply is a failed read, like one that never came, so that no junk reaches a memory
// file and from there the radio.

#include <string_view>

namespace radio {

inline constexpr int kMemoryReplyLength = 24;

// channelField: the three characters the read command carried, in the form it went out.
bool wellFormedMemoryReply(std::string_view reply, std::string_view channelField);

}  // namespace radio
