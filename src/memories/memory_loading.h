#pragma once
// loadTransceiverMemories writes a whole new current set into the radio when the current
// memory file changes.

#include <string>
#include <string_view>

#include "core/program_context.h"

namespace memories {

// The loading write for one channel's full text: "MW00", its number, the eleven digits
// of its frequency, its mode digit and "00000;".
std::string loadingWriteCommand(const std::string& fullText);

// Loads the current set from its file, shows it, and writes its 40 channels into the
// radio while "Loading XCVR" stands below the last prompt (row 25 on the files screen).
void loadTransceiverMemories(core::ProgramContext& ctx);

}  // namespace memories
