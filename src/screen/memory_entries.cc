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
constexpr Columns kOperating{45, 63};
constexpr Columns kFilesCurrent{17, 33};
constexpr Columns kFilesReserve{49, 65};

Columns columnsFor(int displayMode, int side) {
  if (displayMode != 1) return kOperating;
  return side == 1 ? kFilesReserve : kFilesCurrent;
}

const std::string* entryText(const ScreenState& state, int n) {
  if (!validEntry(n)) return nullptr;
  auto i = static_cast<std::size_t>(n);
  if (state.displayMode == 1 && state.side == 1)
    return state.reserveSet ? &state.reserveSet->compact[i] : nullptr;
  if (!state.currentSet) return nullptr;
  return state.displayMode == 1 ? &state.currentSet->compact[i] : &state.currentSet->full[i];
}

void printEntry(platform::Video& video, const ScreenState& state, int n) {
  MemoryEntryPosition(video, state, n);
  if (const std::string* text = entryText(state, n)) video.print(*text);
}

void printHighlighted(platform::Video& video, ScreenState& state, int n) {
  state.reverseAllowed = true;
  SetEmphasisColour(video, state);
  printEntry(video, state, n);
  state.reverseAllowed = false;
  SetNormalColour(video, state);
}

void printColumns(platform::Video& video, const MemoryEntryTexts* set, int side) {
  if (!set) return;
  for (int n = 0; n < kMemoryCount; ++n) {
    Position p = MemoryEntryPlace(1, side, n);
    PrintAt(video, p.row, p.column, set->compact[static_cast<std::size_t>(n)]);
  }
}

}  // namespace

Position MemoryEntryPlace(int displayMode, int side, int n) {
  Columns c = columnsFor(displayMode, side);
  if (n < 20) return {n + 4, c.first};
  return {n - 16, c.second};
}

void MemoryEntryPosition(platform::Video& video, const ScreenState& state, int n) {
  Position p = MemoryEntryPlace(state.displayMode, state.side, n);
  MoveTo(video, p.row, p.column);
}

void RedrawMemoryEntry(platform::Video& video, ScreenState& state, int n) {
  if (!validEntry(n)) return;
  if (n == state.memoryChannel && state.side == 0) {
    printHighlighted(video, state, n);
    return;
  }
  SetNormalColour(video, state);
  printEntry(video, state, n);
  state.reverseAllowed = false;
  SetNormalColour(video, state);
}

void MoveMemoryHighlight(platform::Video& video, ScreenState& state, int oldEntry, int newEntry) {
  SetNormalColour(video, state);
  if (validEntry(oldEntry)) printEntry(video, state, oldEntry);
  if (validEntry(newEntry)) {
    printHighlighted(video, state, newEntry);
  } else {
    state.reverseAllowed = false;
    SetNormalColour(video, state);
  }
}

void DrawMemoryTable(platform::Video& video, ScreenState& state) {
  SetNormalColour(video, state);
  if (state.stopTimer) state.stopTimer();
  if (state.currentSet) {
    for (int n = 0; n < kMemoryCount; ++n) {
      Position p = MemoryEntryPlace(0, 0, n);
      PrintAt(video, p.row, p.column, state.currentSet->full[static_cast<std::size_t>(n)]);
    }
  }
  RedrawMemoryEntry(video, state, state.memoryChannel);
}

void DrawFilesScreenEntries(platform::Video& video, ScreenState& state) {
  SetNormalColour(video, state);
  printColumns(video, state.currentSet, 0);
  // The highlight belongs to the current file's columns whatever the side; it is shown
  // only while the side is the current file, as for any redrawn entry.
  int n = state.memoryChannel;
  if (validEntry(n) && state.currentSet) {
    Position p = MemoryEntryPlace(1, 0, n);
    if (state.side == 0) {
      state.reverseAllowed = true;
      SetEmphasisColour(video, state);
    }
    PrintAt(video, p.row, p.column, state.currentSet->compact[static_cast<std::size_t>(n)]);
    state.reverseAllowed = false;
    SetNormalColour(video, state);
  }
  bool reserveOpen = state.reserveFileOpen && state.reserveFileOpen();
  if (reserveOpen || state.side == 1) printColumns(video, state.reserveSet, 1);
}

}  // namespace screen
