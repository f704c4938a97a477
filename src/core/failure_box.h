#pragma once
// The communication-failure box, drawn over whatever the screen shows when the radio does
// not answer, and its variant for a serial port that cannot be opened.

#include <string>

#include "core/program_context.h"

namespace core {

// Installs the box and its Esc path into the radio link.
void installFailureBox(ProgramContext& ctx);
void drawFailureBox(ProgramContext& ctx, const std::string& extraLine);
// The port could not be opened: the box with the device and the reason below it. Esc
// ends the program; any other key returns, for the start-up to try again.
void showPortFailure(ProgramContext& ctx, const std::string& reason);

}  // namespace core
