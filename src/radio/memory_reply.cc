#include "radio/memory_reply.h"

#include <algorithm>

#include "radio/memory_channel.h"
#include "radio/radio_link.h"

namespace radio {

namespace {

bool allDigits(std::string_view s) {
  return std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

bool wellFormedMemoryReply(std::string_view reply, std::string_view channelField) {
  if (reply.size() != static_cast<std::size_t>(kMemoryReplyLength)) return false;
  return reply.substr(0, 2) == "MR" && reply.substr(3, 3) == channelField &&
         allDigits(reply.substr(3, 3)) && allDigits(reply.substr(6, 12)) &&
         reply.find(';') == reply.size() - 1;
}

std::optional<std::string> askMemory(RadioLink& link, std::string_view nn) {
  std::optional<std::string> reply = ask(link, "mr00" + std::string(nn) + ";", kMemoryReplyLength);
  if (reply && !wellFormedMemoryReply(*reply, memoryChannelField(nn, link.identity.channelForm))) {
    communicationFailure(link);
    return std::nullopt;
  }
  return reply;
}

}  // namespace radio
