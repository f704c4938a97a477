/*
 * Turns hertz into the zero-padded digits a command carries and a reply back into hertz, both on
 * the same fixed width, so a reply made here also decodes here.
 */
#include "radio/frequency.h"

#include <algorithm>

#include "text/basic_text.h"

namespace radio {

std::string wireFrequency(std::int64_t hz) {
  return text::padLeft(text::decimalText(hz), kWireDigits, '0');
}

std::optional<std::int64_t> decodeFrequencyReply(std::string_view reply, int vfo) {
  // The length goes first, so that back() never meets an empty reply.
  if (reply.size() != static_cast<std::size_t>(kFrequencyReplyLength)) return std::nullopt;
  if (reply.substr(0, 2) != (vfo == 0 ? "FA" : "FB") || reply.back() != ';') return std::nullopt;
  std::string_view digits = reply.substr(2, kWireDigits);
  if (!std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
    return std::nullopt;
  return text::integerValue(digits);
}

std::string frequencyReply(int vfo, std::int64_t hz) {
  return (vfo == 0 ? "FA" : "FB") + wireFrequency(hz) + ";";
}

}  // namespace radio
