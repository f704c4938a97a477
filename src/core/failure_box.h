#pragma once
// The communication-failure box, drawn over whatever the screen shows when the radio does
// not answer, and its variant for a serial port that cannot be opened.

#include <string>

#include "core/program_context.h"

namespace core {

void drawFailureBox(ProgramContext& ctx, const std::string& extraLine);
// Esc in the box: the program ends as Quit ends it, with a cleared screen.
[[noreturn]] void endFromBox(ProgramContext& ctx);
// The port could not be opened: the box with the device and the reason below it. Esc
// ends the program; any other key returns, for the start-up to try again.
void showPortFailure(ProgramContext& ctx, const std::string& reason);
// The port's device has gone, whatever ran: the box with the device named below it. Esc
// ends the program; any other key starts it again, to find the device when it is back.
[[noreturn]] void deviceGone(ProgramContext& ctx);

}  // namespace core
