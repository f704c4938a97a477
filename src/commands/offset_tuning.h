#pragma once
// Offset tuning from the keyboard: Right or Left moves the common RIT/XIT offset by 10 Hz
// again and again, up to the radio's limit; Up and Down choose the fast or the slow pace.

#include "commands/tuning_keys.h"
#include "core/program_context.h"

namespace commands {

inline constexpr std::int64_t kSlowOffsetPause = 32000;  // loop passes between steps
inline constexpr std::int64_t kFastOffsetPause = 16000;

// The largest offset the radio takes: 9990 Hz on an "ID003;" radio, 1280 Hz otherwise.
int offsetLimit(bool bankedChannels);

// Started by Right (+1) and Left (-1).
void offsetTuning(core::ProgramContext& ctx, int direction);
void offsetTuningKey(core::ProgramContext& ctx, TuningState& state, TuningKey key);

}  // namespace commands
