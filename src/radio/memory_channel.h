#pragma once
// The three-character memory-channel field comes in two forms: plain "0" t u, and the
// banked form (t+1) "0" u of a transceiver that identifies itself as "ID003;". Channel
// 12 is "012" plain and "202" banked. These functions build the field in either form (the
// status message reads it); which form applies is the radio identity's channelForm.

#include <string>
#include <string_view>

#include "radio/radio_identity.h"

namespace radio {

// The channel as two digits with a leading zero ("05"); n is 0 to 39.
std::string channelDigits(int n);

// The banked form of the channel field of a command that carries it in the plain form
// at positions 4 to 6 ("mr0012;" -> "mr0202;"): position 4 becomes d + 1 and position 5
// "0", d being the digit at position 5. The caller decides which commands it applies to.
// A command too short to have a position 5 comes back unchanged.
std::string bankedChannelRewrite(std::string_view command);

// The channel field for nn (two characters t u, used as given): "0" t u, or (t+1) "0" u.
std::string memoryChannelField(std::string_view nn, ChannelForm form);

// The command that selects memory channel nn: "mc" + the channel field + ";".
std::string selectMemoryChannelCommand(std::string_view nn, ChannelForm form);

}  // namespace radio
