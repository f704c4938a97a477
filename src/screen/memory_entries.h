#pragma once
// Where the 40 memory entries stand on each screen and how the transceiver's current
// channel is marked: reversed under the reverse-video style, bright under intensity.
// The texts come from the sets in ScreenState (currentSet, reserveSet).

#include "platform/video.h"
#include "screen/screen_state.h"

namespace screen {

struct Position {
  int row = 1;
  int column = 1;
  bool operator==(const Position&) const = default;
};

// Where entry n (0 to 39) of a side stands in the given display mode.
Position memoryEntryPlace(DisplayMode mode, Side side, int n);

// Moves to the place of entry n of a side in the state's display mode (cursor hidden).
void memoryEntryPosition(platform::Video& video, const ScreenState& state, Side side, int n);

// Entry n of a side in the text the display mode calls for, highlighted when it is the
// current memory channel of the current file. n outside 0 to 39 is ignored.
void redrawMemoryEntry(platform::Video& video, ScreenState& state, Side side, int n);

// Entry oldEntry in normal colours, then newEntry highlighted.
void moveMemoryHighlight(platform::Video& video, ScreenState& state, int oldEntry, int newEntry);

// The 40 full entries of the current set on the operating screen, the current channel
// highlighted. Stops the timer event first (the stopTimer hook).
void drawMemoryTable(platform::Video& video, ScreenState& state);

// The four columns of compact entries of the memory-files screen: the current set, its
// current channel highlighted, then the reserve set when a reserve file is open.
void drawFilesScreenEntries(platform::Video& video, ScreenState& state);

}  // namespace screen
