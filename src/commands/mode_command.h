#pragma once
// F3: the operating mode of VFO A, VFO B, a memory channel or a reserve entry.

#include "core/program_context.h"

namespace commands {

void modeCommand(core::ProgramContext& ctx);

}  // namespace commands
