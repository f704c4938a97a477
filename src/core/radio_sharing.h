#pragma once
// Other programs share the radio through the network protocol of share/: what they read
// comes from what the status display knows, and what they set runs at the main loop's
// serial service point as the function keys would send it.

#include "core/program_context.h"
#include "share/protocol.h"

namespace core {

// Listens where VARNEL_RIGCTLD says and puts on the title screen where it serves or why
// it cannot; the program runs the same either way. Each start-up opens it again if the
// failure box closed it.
void openSharing(ProgramContext& ctx);
void closeSharing(ProgramContext& ctx);

// The radio as the status display knows it, for the clients to read.
share::RadioState sharedState(const ProgramContext& ctx);

// The main loop's part: clients are answered once the first status has been shown, and
// one waiting set runs at each serial service point. Whether one ran.
bool serveSharedSet(ProgramContext& ctx);
bool sharedSetWaiting(const ProgramContext& ctx);

// One set, as the function keys do it; the code the client gets.
int runSharedSet(ProgramContext& ctx, const share::SetRequest& set);

}  // namespace core
