#pragma once
// The receive filter's VBT and its two slopes, reached from the Freq menu ("V", "H",
// "L") of a radio that has them. The operator answers 0 to 10; the radio takes 31 to 1.

#include "core/program_context.h"

namespace commands {

// Asks "0 to 10" below the source prompt, sends the setting and draws the bar; the Freq
// command's scope ends the command.
void vbtSlopeQuestion(core::ProgramContext& ctx, char letter);

// The setting sent for an operator value 0 to 10: 31 minus the whole part of value x 3.1
// (10 gives 1, never 0).
int vbtSlopeSetting(int operatorValue);

}  // namespace commands
