#pragma once
// varnmain from its first step to the main loop: the installation check, the link to the
// radio and its state, the memory sets and the operating screen.

#include "core/program_context.h"

namespace core {

// Runs the start-up sequence, restarting it in the process when asked, then the main loop.
[[noreturn]] void startUp(ProgramContext& ctx);

// The texts the start-up prints when the installation is incomplete.
extern const char* const kInstallerOfferLines[4];
extern const char* const kNoInstallerLines[9];

}  // namespace core
