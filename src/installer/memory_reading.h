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
// Whether a memory reply is whole: "MR", one character, the channel field of the read
// command, eleven frequency digits, the mode digit, five characters, ";" (the only one).
// Any other is a failed read, like one that never came.
bool wellFormedMemoryReply(std::string_view reply, std::string_view readCommand);
// The 17-character full entry of a channel from its 24-character memory reply.
std::string memoryEntryOf(std::string_view reply, int channel);

enum class ReadOutcome {
  completed,  // the file was written, or the operator chose not to read
  ended,      // not responding, or the file could not be written: the program ends
};

// The questions, the reading and the file. A reply that does not come in time, or a
// broken memory reply, shows the not-responding message and writes nothing.
ReadOutcome readMemories(Dialogue& dialogue);

}  // namespace installer
