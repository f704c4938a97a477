#pragma once
// A frequency range: VFO A is swept in 10 Hz steps from the frequency stored in the
// range's begin channel to that of its end channel, at the range's speed, in the begin
// channel's mode; afterwards the radio goes back to VFO A's frequency and mode and to
// its memory channel.

#include "core/program_context.h"
#include "memories/scan_state.h"
#include "platform/folder.h"

namespace memories {

// Sweeps range n (0 to 5) once, or up to where the operator stopped. A range naming a
// channel above 39 names no memory and is skipped.
void scanRange(core::ProgramContext& ctx, ScanState& state, int n);

// ENTER stopped the scan on a range: the frequency reached goes into the entry (and the
// file record) of the radio's current memory channel; the radio's memory is not written.
platform::Status keepRangeFrequency(core::ProgramContext& ctx, const ScanState& state);

}  // namespace memories
