#pragma once
// The layouts of what a TS-940S sends, as patterns, for the targets' properties: what
// ts940sim may send, and what counts as a sound message from a radio.

#include <cstddef>
#include <optional>
#include <string_view>

namespace fuzz {

// Pattern characters: '#' a digit, '~' 0 or 1, '@' a mode digit 0-6, '$' a source digit
// 0-2, '^' a sign, '?' anything; every other character stands for itself.
bool matches(std::string_view text, std::string_view pattern);

// The length of the reply layout of ts940sim that text begins with, if one.
std::optional<std::size_t> simReplyAt(std::string_view text);

inline constexpr std::size_t kStatusLength = 38;
// A status message with a digit wherever its layout has one: the weakest rule a status
// the program shows must meet.
bool soundStatus(std::string_view text);
// A frequency or memory reply whose frequency field is all digits.
bool soundFrequencyReply(std::string_view text);  // "FA" or "FB", 14 characters
bool soundMemoryReply(std::string_view text);     // "MR", 24 characters

}  // namespace fuzz
