#pragma once
// The status display: what the radio is doing, rebuilt from every status message it
// sends, and the clock, date and memory-file names refreshed once a second.

#include "core/program_context.h"

namespace core {

// Start-up: the source lines and the bookkeeping as they are before the first status.
void initialiseStatusDisplay(ProgramContext& ctx);
// Run from the main loop's serial service point when the radio has sent something.
void statusHandler(ProgramContext& ctx);
void clockRefresh(ProgramContext& ctx);
void fileNamesRefresh(ProgramContext& ctx);

}  // namespace core
