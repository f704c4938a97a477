#pragma once
// varnmain from its first step to its last: the installation check, the link to the radio
// and its state, the memory sets, the operating screen, the main loop and the exit.

#include "core/program_context.h"

namespace core {

// Runs the start-up sequence, restarting it in the process when asked, then the main loop.
[[noreturn]] void startUp(ProgramContext& ctx);
[[noreturn]] void mainLoop(ProgramContext& ctx);
[[noreturn]] void exitProgram(ProgramContext& ctx);
[[noreturn]] void restartProgram(ProgramContext& ctx);
// "ai0;", "rx;", "lo;", nothing waited for: how both Quit and Esc in the failure box end.
void sendClosingCommands(ProgramContext& ctx);

// The first step of the menu commands and the clock/keys step they share with Display
// and keyboard tuning.
void commandPrologue(ProgramContext& ctx);
void armClockAndDisableKeys(ProgramContext& ctx);

// The texts the start-up prints when the installation is incomplete.
extern const char* const kInstallerOfferLines[4];
extern const char* const kNoInstallerLines[9];

}  // namespace core
