#pragma once
// F4: RIT and XIT on and off, the common offset cleared, or stepped 10 Hz at a time to a
// typed value while the screen follows each step.

#include <string>

#include "core/program_context.h"

namespace commands {

void incrementCommand(core::ProgramContext& ctx);

// Steps the common offset to the target (10 Hz units), showing every step.
void stepOffsetTo(core::ProgramContext& ctx, int target);

// The number of 10 Hz steps from the status offset (hertz) to the target in 10 Hz units,
// a half going to the even neighbour; negative steps down.
int offsetSteps(int offsetHz, int target);

}  // namespace commands
