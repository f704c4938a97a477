#pragma once
// Reading the transceiver's 40 memory channels into a memory file: which file and port,
// the connection check, the 40 reads and the file. Radios that answer "ID004;" take the
// plain channel number in their read command; every other answer, or none, gets the
// banked form.

#include <string>
#include <string_view>

#include "installer/dialogue.h"

namespace installer {

enum class ChannelForm { direct, banked };

ChannelForm channelFormOf(std::string_view identification);
// "mr0005;" (direct) or "mr0105;" (banked) for channel 5.
std::string memoryReadCommand(ChannelForm form, int channel);
// The 17-character full entry of a channel from its 24-character memory reply.
std::string memoryEntryOf(std::string_view reply, int channel);

enum class ReadOutcome {
  completed,  // the file was written, or the operator chose not to read
  ended,      // not responding, or the file could not be written: the program ends
};

// The questions, the reading and the file. A reply that does not come in time shows the
// not-responding message and writes nothing.
ReadOutcome readMemories(Dialogue& dialogue);

}  // namespace installer
