#pragma once
// The main loop, which services the radio, the clients and the claimed keys in turn, and
// the two ways the program leaves it.

#include "core/program_context.h"

namespace core {

[[noreturn]] void mainLoop(ProgramContext& ctx);
[[noreturn]] void exitProgram(ProgramContext& ctx);
[[noreturn]] void restartProgram(ProgramContext& ctx);
// "ai0;", "rx;", "lo;", nothing waited for: how both Quit and Esc in the failure box end.
void sendClosingCommands(ProgramContext& ctx);

}  // namespace core
