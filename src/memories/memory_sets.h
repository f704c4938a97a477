#pragma once
// The two sets of the radio's 40 memory channels that the program keeps: the current
// set, mirrored by the current memory file and shown in the memory table, and the
// reserve set beside it. The side flag of the screen state picks the set and file an
// operation works on; it is 1 only around a single operation.

#include <string>

#include "platform/folder.h"
#include "screen/screen_state.h"

namespace core {
struct ProgramContext;
}

namespace memories {

struct MemorySets {
  screen::MemoryEntryTexts currentSet;
  screen::MemoryEntryTexts reserveSet;
  std::string currentMemoryFileName;  // base name + ".MRY"; never empty after start-up
  std::string reserveMemoryFileName;  // empty: no reserve file
};

// Points the screen at the two sets and answers its question whether a reserve file is
// open. Once, before anything is drawn.
void attachMemorySets(core::ProgramContext& ctx);

// The set and the file the side flag selects. The file name is empty when the reserve
// side is selected and there is no reserve file.
screen::MemoryEntryTexts& selectedSet(core::ProgramContext& ctx);
const std::string& selectedFileName(const core::ProgramContext& ctx);

// Reads the 40 channels from the radio into the selected set (lockouts are lost). Stops
// at a failed read, when the operator has asked for a restart; the channels not reached
// keep their texts.
void readMemoriesFromTransceiver(core::ProgramContext& ctx);
// Reads the selected file into the selected set; a new, empty reserve file is filled
// with the defaults first. Fails with a message when the file cannot be read or written.
platform::Status loadMemorySet(core::ProgramContext& ctx);
// Writes the whole selected set into the selected file (exactly 680 bytes).
platform::Status saveMemorySet(core::ProgramContext& ctx);
// Writes channel n of the selected set into its record, rebuilds its compact text and
// redraws its entry.
platform::Status saveMemoryEntry(core::ProgramContext& ctx, int n);
// Shows the sets in the current display mode.
void redrawMemoryDisplay(core::ProgramContext& ctx);

// The texts of one channel, built the way the memory file and the screen need them.
std::string compactTextOf(const std::string& fullText);
// The full text of channel nn ("07") from a memory-read reply: unlocked, frequency and
// mode from the reply.
std::string fullTextOfReply(const std::string& nn, const std::string& reply);

}  // namespace memories
