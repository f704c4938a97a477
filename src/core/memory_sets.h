#pragma once
// The two sets of the radio's 40 memory channels that the program keeps: the current
// set, mirrored by the current memory file and shown in the memory table, and the
// reserve set beside it. The side given to an operation picks the set and file it works
// on.

#include <string>

#include "platform/folder.h"
#include "screen/screen_state.h"

namespace core {

struct ProgramContext;

struct MemorySets {
  screen::MemoryEntryTexts currentSet;
  screen::MemoryEntryTexts reserveSet;
  std::string currentMemoryFileName;  // base name + ".MRY"; never empty after start-up
  std::string reserveMemoryFileName;  // empty: no reserve file
};

// Points the screen at the two sets and answers its question whether a reserve file is
// open; the program context does it when it is built.
void attachMemorySets(ProgramContext& ctx);

using screen::Side;

// The set and the file of a side. The file name is empty for the reserve side when there
// is no reserve file.
screen::MemoryEntryTexts& selectedSet(ProgramContext& ctx, Side side);
const std::string& selectedFileName(const ProgramContext& ctx, Side side);

// Reads the 40 channels from the radio into the side's set (lockouts are lost). Stops at
// a failed read, when the operator has asked for a restart; the channels not reached
// keep their texts.
void readMemoriesFromTransceiver(ProgramContext& ctx, Side side);
// Reads the side's file into its set; a new, empty reserve file is filled with the
// defaults first. Fails with a message when the file cannot be read or written.
platform::Status loadMemorySet(ProgramContext& ctx, Side side);
// Writes the side's whole set into its file (exactly 680 bytes).
platform::Status saveMemorySet(ProgramContext& ctx, Side side);
// Writes channel n of the side's set into its record, rebuilds its compact text and
// redraws its entry.
platform::Status saveMemoryEntry(ProgramContext& ctx, Side side, int n);
// Shows the sets in the current display mode.
void redrawMemoryDisplay(ProgramContext& ctx);

// The texts of one channel, built the way the memory file and the screen need them.
std::string compactTextOf(const std::string& fullText);
// The full text of channel nn ("07") from a memory-read reply: unlocked, frequency and
// mode from the reply.
std::string fullTextOfReply(const std::string& nn, const std::string& reply);

}  // namespace core
