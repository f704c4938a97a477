#pragma once
// The Scan command (F7, operating screen only): scans the memory groups, the frequency
// ranges or both, edits them, and toggles the lockout of single memory channels,
// offering its menu again after every action until the operator quits it.

#include "core/program_context.h"
#include "memories/scan_state.h"

namespace memories {

void scanCommand(core::ProgramContext& ctx);

// Groups, ranges or both ('G', 'R', 'B'), pass after pass, until the pause dialogue
// stops the scan; ENTER there keeps the memory channel or frequency reached. A pass
// that would give the operator no moment to stop it ends the scan at once.
void runScan(core::ProgramContext& ctx, ScanState& state, char choice);

// Row 25 when a pass has nothing to scan.
inline constexpr std::string_view kNothingToScan = "Nothing to scan.  Press any key to continue.";

}  // namespace memories
