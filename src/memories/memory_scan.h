#pragma once
// A memory group: the radio is switched from one memory channel to the next, from the
// group's begin channel to its end channel in either direction, and stays on each for
// the group's dwell. Channels marked "." in the current set are passed over.

#include "core/program_context.h"
#include "memories/scan_state.h"

namespace memories {

// Scans group n (0 to 5) once, or up to the channel where the operator stopped. A group
// naming a channel above 39 names no memory and is skipped.
void scanGroup(core::ProgramContext& ctx, ScanState& state, int n);

// ENTER stopped the scan on a group: the memory table and the source list show the
// channel of the last step.
void keepGroupChannel(core::ProgramContext& ctx, const ScanState& state);

}  // namespace memories
