#pragma once
// The three commands of the menu bar that need no pop-up: Shell (F8), Display (F9) and
// Quit (F10).

#include "core/program_context.h"

namespace commands {

void shellCommand(core::ProgramContext& ctx);
void displayCommand(core::ProgramContext& ctx);
void quitCommand(core::ProgramContext& ctx);
// The screen of the display mode drawn afresh, as Shell and Display leave it.
void redrawAfterModeChange(core::ProgramContext& ctx);

}  // namespace commands
