#pragma once
// A client's set, run as the function keys do it: the core's network service runs it
// through the program's commands at a service point.

#include "core/program_context.h"
#include "share/protocol.h"

namespace commands {

// One set; the code the client gets.
int runSharedSet(core::ProgramContext& ctx, const share::SetRequest& set);

}  // namespace commands
