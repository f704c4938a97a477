#pragma once
// One memory channel as this tool trades it: where it is, whether memory scanning skips
// it, its frequency and its mode. A record holds it as text; a channel is empty when its
// frequency is zero (or blank), as the radio reports a channel that holds nothing.

#include <cstdint>
#include <string>

#include "files/memory_record.h"

namespace mry {

struct Channel {
  int number = 0;          // 0 to 39
  bool lockedOut = false;  // lockout mark "."
  std::int64_t hertz = 0;  // 10 Hz steps
  std::string mode;        // the record's mode field: "LSB", "CW ", ...

  bool operator==(const Channel&) const = default;
};

enum class ChannelState { empty, filled, unreadable };

struct ChannelReading {
  ChannelState state = ChannelState::empty;
  Channel channel;      // filled: the channel; otherwise its number alone
  std::string problem;  // unreadable: what is wrong with the record
};

ChannelReading readChannel(const files::MemoryRecord& record, int number);

// The record of a channel as the installer writes one: number field "nn ", blank separator.
files::MemoryRecord recordOf(const Channel& channel);
// An empty channel: frequency 0.000.00, no mode, scanned.
files::MemoryRecord emptyRecord(int number);

}  // namespace mry
