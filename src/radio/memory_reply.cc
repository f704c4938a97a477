/*
 * Reads one memory channel over the link and refuses a reply that is not whole. askMemory sends
 * the read and checks the answer, and askMemoryContents decodes what askMemory let through. Both
 * rest on the one decoder, so the check and the reading cannot disagree.
 */
#include "radio/memory_reply.h"

#include <algorithm>

#include "radio/frequency.h"
#include "radio/memory_channel.h"
#include "radio/radio_link.h"
#include "text/basic_text.h"

namespace radio {

namespace {

bool allDigits(std::string_view s) {
  return std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// From 0: "MR" and one character, the channel field, the frequency, the mode digit, the
// lockout and four characters carried over, ";".
constexpr std::size_t kChannelAt = 3, kFrequencyAt = 6, kModeAt = kFrequencyAt + kWireDigits,
                      kLockoutAt = kModeAt + 1;

}  // namespace

std::optional<MemoryContents> decodeMemoryReply(std::string_view reply,
                                                std::string_view channelField) {
  if (reply.size() != static_cast<std::size_t>(kMemoryReplyLength)) return std::nullopt;
  // The mode digit follows the frequency directly, so one run of twelve characters from offset 6
  // covers both. The first ";" must also be the last character.
  bool whole = reply.substr(0, 2) == "MR" && reply.substr(kChannelAt, 3) == channelField &&
               allDigits(reply.substr(kChannelAt, 3)) &&
               allDigits(reply.substr(kFrequencyAt, kWireDigits + 1)) &&
               reply.find(';') == reply.size() - 1;
  if (!whole) return std::nullopt;
  // Anything but "0" or a blank counts as locked out.
  const char lockout = reply[kLockoutAt];
  return MemoryContents{text::integerValue(reply.substr(kFrequencyAt, kWireDigits)),
                        reply[kModeAt] - '0', lockout != '0' && lockout != ' '};
}

bool wellFormedMemoryReply(std::string_view reply, std::string_view channelField) {
  return decodeMemoryReply(reply, channelField).has_value();
}

std::optional<std::string> askMemory(RadioLink& link, std::string_view nn) {
  std::optional<std::string> reply = ask(link, "mr00" + std::string(nn) + ";", kMemoryReplyLength);
  // Silence has already ended in the failure box inside ask, so only a reply that came opens it
  // here. The field is compared in the form ask sent: "202" for channel 12 on a banked radio.
  if (reply && !wellFormedMemoryReply(*reply, memoryChannelField(nn, link.identity.channelForm))) {
    communicationFailure(link);
    return std::nullopt;
  }
  return reply;
}

std::optional<MemoryContents> askMemoryContents(RadioLink& link, std::string_view nn) {
  std::optional<std::string> reply = askMemory(link, nn);
  if (!reply) return std::nullopt;
  return decodeMemoryReply(*reply, memoryChannelField(nn, link.identity.channelForm));
}

}  // namespace radio
