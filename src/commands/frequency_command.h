#pragma once
// F2: the frequency of VFO A, VFO B, a memory channel or a reserve entry, typed in
// megahertz or kilohertz; its menu also leads to VBT and slope.

#include "core/program_context.h"

namespace commands {

void freqCommand(core::ProgramContext& ctx);

}  // namespace commands
