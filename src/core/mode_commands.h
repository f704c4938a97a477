#pragma once
// The three commands of the menu bar that need no pop-up: Shell (F8), Display (F9) and
// Quit (F10).

#include "core/program_context.h"

namespace core {

void shellCommand(ProgramContext& ctx);
void displayCommand(ProgramContext& ctx);
void quitCommand(ProgramContext& ctx);
// The common redraw of Shell and Display.
void redrawAfterModeChange(ProgramContext& ctx);

}  // namespace core
