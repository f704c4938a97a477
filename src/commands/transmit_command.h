#pragma once
// PgDn: transmit and receive from the keyboard, when the configuration allows it. Run
// from the main loop even while transmitting, when every other command key rests.

#include "core/program_context.h"

namespace commands {

void transmitToggle(core::ProgramContext& ctx);

}  // namespace commands
