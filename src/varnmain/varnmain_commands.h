#pragma once
// varnmain's commands as core/ reaches them: every claimed key's row in one table.

#include "core/program_commands.h"

namespace varnmain {

extern const core::ProgramCommands kCommands;

}  // namespace varnmain
