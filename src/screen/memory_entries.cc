/*
 * Places, prints and highlights the 40 memory entries, which stand in two blocks of 20 per side.
 * Single-entry functions follow state.displayMode for both position and text, while the loops that
 * fill a whole screen name their mode themselves. Highlighting means printing an entry again in
 * the highlight pair, after which the colour goes back to normal. The sets are reached through
 * pointers that may be null, and then no text is printed.
 */
#include "screen/memory_entries.h"

#include <string>

#include "screen/drawing.h"

namespace screen {

namespace {

bool validEntry(int n) { return n >= 0 && n < kMemoryCount; }

// Column of the first and second block of 20, by display mode and side.
struct Columns {
  int first;
  int second;
};
// A 17-character text at 45 ends at 61, leaving column 62 for the divider. Compact texts leave
// theirs free in the same way: 17 + 15 = 32.
constexpr Columns kOperating{45, 63};
constexpr Columns kFilesCurrent{17, 33};
constexpr Columns kFilesReserve{49, 65};

Columns columnsFor(DisplayMode mode, Side side) {
  if (mode == DisplayMode::Operating) return kOperating;
  return side == Side::Reserve ? kFilesReserve : kFilesCurrent;
}

// Null means print nothing: n is out of range or the set is missing. On the operating screen side
// has no effect, and the current set's full text is used.
const std::string* entryText(const ScreenState& state, Side side, int n) {
  if (!validEntry(n)) return nullptr;
  auto i = static_cast<std::size_t>(n);
  const bool filesScreen = state.displayMode == DisplayMode::MemoryFiles;
  if (filesScreen && side == Side::Reserve)
    return state.reserveSet ? &state.reserveSet->compact[i] : nullptr;
  if (!state.currentSet) return nullptr;
  return filesScreen ? &state.currentSet->compact[i] : &state.currentSet->full[i];
}

void printEntry(platform::Video& video, const ScreenState& state, Side side, int n) {
  memoryEntryPosition(video, state, side, n);
  if (const std::string* text = entryText(state, side, n)) video.print(*text);
}

void printHighlighted(platform::Video& video, ScreenState& state, int n) {
  setHighlightColour(video, state);
  printEntry(video, state, Side::Current, n);
  setNormalColour(video, state);
}

void printColumns(platform::Video& video, const MemoryEntryTexts* set, Side side) {
  if (!set) return;
  for (int n = 0; n < kMemoryCount; ++n) {
    Position p = memoryEntryPlace(DisplayMode::MemoryFiles, side, n);
    printAt(video, p.row, p.column, set->compact[static_cast<std::size_t>(n)]);
  }
}

}  // namespace

// Does not check n. Rows run from 4 to 23 in both blocks: entry 19 gives 19 + 4 = 23, entry 20
// gives 20 - 16 = 4.
Position memoryEntryPlace(DisplayMode mode, Side side, int n) {
  Columns c = columnsFor(mode, side);
  if (n < 20) return {n + 4, c.first};
  return {n - 16, c.second};
}

void memoryEntryPosition(platform::Video& video, const ScreenState& state, Side side, int n) {
  Position p = memoryEntryPlace(state.displayMode, side, n);
  moveTo(video, p.row, p.column);
}

void redrawMemoryEntry(platform::Video& video, ScreenState& state, Side side, int n) {
  if (!validEntry(n)) return;
  if (n == state.memoryChannel && side == Side::Current) {
    printHighlighted(video, state, n);
    return;
  }
  setNormalColour(video, state);
  printEntry(video, state, side, n);
  setNormalColour(video, state);
}

// Works from its arguments; state.memoryChannel is neither read nor changed. The old entry is
// printed first, so when both are equal the entry ends up highlighted.
void moveMemoryHighlight(platform::Video& video, ScreenState& state, int oldEntry, int newEntry) {
  setNormalColour(video, state);
  if (validEntry(oldEntry)) printEntry(video, state, Side::Current, oldEntry);
  if (validEntry(newEntry)) {
    printHighlighted(video, state, newEntry);
  } else {
    setNormalColour(video, state);
  }
}

void drawMemoryTable(platform::Video& video, ScreenState& state) {
  setNormalColour(video, state);
  if (state.stopTimer) state.stopTimer();
  if (state.currentSet) {
    for (int n = 0; n < kMemoryCount; ++n) {
      Position p = memoryEntryPlace(DisplayMode::Operating, Side::Current, n);
      printAt(video, p.row, p.column, state.currentSet->full[static_cast<std::size_t>(n)]);
    }
  }
  // Prints the channel's entry a second time, over its normal copy. The place follows
  // state.displayMode, so the mode must already be Operating.
  redrawMemoryEntry(video, state, Side::Current, state.memoryChannel);
}

void drawFilesScreenEntries(platform::Video& video, ScreenState& state) {
  setNormalColour(video, state);
  printColumns(video, state.currentSet, Side::Current);
  // The highlight belongs to the current file's columns.
  int n = state.memoryChannel;
  if (validEntry(n) && state.currentSet) {
    Position p = memoryEntryPlace(DisplayMode::MemoryFiles, Side::Current, n);
    setHighlightColour(video, state);
    printAt(video, p.row, p.column, state.currentSet->compact[static_cast<std::size_t>(n)]);
    setNormalColour(video, state);
  }
  // Without a hook, or when it answers false, the reserve columns are not touched.
  if (state.reserveFileOpen && state.reserveFileOpen())
    printColumns(video, state.reserveSet, Side::Reserve);
}

}  // namespace screen
