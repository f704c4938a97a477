#pragma once
// F1: the source the radio works from (VFO A, VFO B, a memory channel), split on and
// off, and the antenna tuner.

#include "commands/source_answer.h"
#include "core/program_context.h"

namespace commands {

void selectCommand(core::ProgramContext& ctx);
// What the command sends for an answer: a VFO, a channel, split toggled, the tuner.
void selectSource(core::ProgramContext& ctx, const SourceAnswer& answer);

}  // namespace commands
