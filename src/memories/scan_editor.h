#pragma once
// Mod groups and Altr ranges: the operator picks an entry of the table and changes its
// lock, begin, end or dwell (speed), one field at a time, until he quits. The table is
// written back to "scanmems.def" once, on leaving, and only when something was changed.

#include "core/program_context.h"
#include "files/scan_record.h"
#include "memories/scan_state.h"

namespace memories {

void scanEditor(core::ProgramContext& ctx, ScanState& state, files::ScanKind kind);

}  // namespace memories
