/*
 * Hands the whole command to sourceValueCommand, with Frequency as its value.
 */
#include "commands/frequency_command.h"

#include "commands/source_value.h"

namespace commands {

void freqCommand(core::ProgramContext& ctx) { sourceValueCommand(ctx, SourceValue::Frequency); }

}  // namespace commands
