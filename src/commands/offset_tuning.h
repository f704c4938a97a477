#pragma once
// Offset tuning from the keyboard: Right or Left moves the common RIT/XIT offset by 10 Hz
// again and again, up to the radio's limit; Up and Down choose the fast or the slow pace.

#include "commands/tuning_keys.h"
#include "core/program_context.h"

namespace commands {

// Between offset steps: 32,001 and 16,001 passes, 160 and 80 ms.
inline constexpr platform::Micros kSlowOffsetPause = platform::loopPasses(32001);
inline constexpr platform::Micros kFastOffsetPause = platform::loopPasses(16001);

// Started by Right (+1) and Left (-1).
void offsetTuning(core::ProgramContext& ctx, int direction);
void offsetTuningKey(core::ProgramContext& ctx, TuningState& state, TuningKey key);

}  // namespace commands
