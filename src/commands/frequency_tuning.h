#pragma once
// Frequency tuning from the keyboard: Up or Down moves the VFO in use by a step about six
// times a second until the operator stops it; Left and Right change the step by tens,
// Home sets it back to 1 Hz, and while paused ends the mode and puts the starting
// frequency back.

#include <cstdint>
#include <string>

#include "commands/tuning_keys.h"
#include "core/program_context.h"

namespace commands {

// Started by Up (+1) and Down (-1). Does nothing on a memory channel, or before the
// radio has told the frequency of the VFO in use.
void frequencyTuning(core::ProgramContext& ctx, int direction);
void frequencyTuningKey(core::ProgramContext& ctx, TuningState& state, TuningKey key);

// hz moved by step hertz and kept within the radio's range.
std::int64_t steppedHertz(std::int64_t hz, int step);

}  // namespace commands
