#pragma once
// F1: the source the radio works from (VFO A, VFO B, a memory channel), split on and
// off, and the antenna tuner.

#include "core/program_context.h"

namespace commands {

void selectCommand(core::ProgramContext& ctx);

}  // namespace commands
