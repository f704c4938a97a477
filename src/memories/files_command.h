#pragma once
// The Files command (F6): lists the memory files, opens one (and loads it into the
// radio), chooses the reserve file, exchanges current and reserve, saves the current set
// under a new name, reads the radio's memories into a new file, and clears the radio's
// memories. It offers its menu again after every action until the operator quits it.
// A memory file is written before its name is recorded in "VARNMAIN.DEF", so a failed
// write never leaves the configuration naming a file that is not there.

#include <string>
#include <string_view>

#include "core/program_context.h"

namespace memories {

void filesCommand(core::ProgramContext& ctx);

// Whether a typed name can be the base name of a memory file here: what the name field
// lets through, less the wildcards, which no DOS file name holds.
bool usableBaseName(std::string_view name);

// The texts of channel n after Clear XCVR: "f" after the number, frequency 0.000.00, no mode.
std::string clearedFullText(int n);

}  // namespace memories
