/*
 * Runs the shared source-and-value dialogue with the mode as its subject.
 */
#include "commands/mode_command.h"

#include "commands/source_value.h"

namespace commands {

void modeCommand(core::ProgramContext& ctx) { sourceValueCommand(ctx, SourceValue::Mode); }

}  // namespace commands
