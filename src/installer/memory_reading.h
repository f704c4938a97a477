#pragma once
// Reading the transceiver's 40 memory channels into a memory file: which file and port,
// the connection check, the 40 reads and the file. The memory reply and the channel
// field are the radio's own (radio/); which channel form a radio gets is decided here.

#include <string>
#include <string_view>

#include "installer/dialogue.h"
#include "radio/radio_identity.h"

namespace installer {

// The installer's own rule, not varnmain's: plain for "ID004;" and "ID001;", banked for
// any other answer or none.
radio::ChannelForm channelFormOf(std::string_view identification);
// "mr0005;" (plain) or "mr0105;" (banked) for channel 5.
std::string memoryReadCommand(radio::ChannelForm form, int channel);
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
