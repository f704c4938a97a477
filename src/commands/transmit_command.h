#pragma once
// PgDn: transmit and receive from the keyboard, when the configuration allows it. Run
// from the main loop even while transmitting, when every other command key rests.

#include "core/program_context.h"

namespace commands {

void transmitToggle(core::ProgramContext& ctx);
// The command of both PgDn keys: the toggle, or, while another command has the keyboard,
// a beep and nothing more, so that a press never keys the radio later by surprise.
void transmitKey(core::ProgramContext& ctx);

// What a client's set does: the same words, but the transmission is not the keyboard's.
void setTransmit(core::ProgramContext& ctx, bool on);

}  // namespace commands
