#pragma once
// The installer's own command exchange with the transceiver, simpler than the control
// program's: send, then wait for exactly the expected number of characters or five
// seconds. A reply that overshoots the count while it is awaited is only ended by the
// time-out; one already waiting in full is taken at once.

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/events.h"

namespace installer {

inline constexpr platform::Micros kReplyTimeOut = platform::Micros(5'000'000);

struct Exchanged {
  std::string reply;  // what was taken from the receive buffer
  bool timedOut = false;
};

// On a time-out, whatever is waiting is taken as the reply and three beeps sound.
Exchanged exchange(platform::Events& events, std::string_view command, std::size_t length);

// Sent without waiting for any reply.
void sendCommand(platform::Events& events, std::string_view command);

}  // namespace installer
