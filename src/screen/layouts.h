#pragma once
// The two fixed screens: the operating screen (status box, menu panel with the emblem,
// VBT and slope box, memories box) and the memory-files screen (two columns of compact
// entries per file). Callers draw them in an OffscreenDrawing, in the normal colours.
// Under the intensity style frames and labels are bright; under reverse
// video they stay in the normal colours, so only the current memory entry is reversed.

#include "platform/video.h"
#include "screen/screen_state.h"

namespace screen {

// Display mode 0: drawOperatingFrame, then drawMemoryTable. Mode 1: drawFilesScreen.
void redrawScreen(platform::Video& video, ScreenState& state);

// The fixed parts of the operating screen and both bars (the last known readings).
void drawOperatingFrame(platform::Video& video, ScreenState& state);

// The memory-files screen with its entries; makes the status display forget its texts
// (the forgetFilesScreenTexts hook) so its next refresh fills this screen in.
void drawFilesScreen(platform::Video& video, ScreenState& state);

// The lower-left panel, where menus and prompts appear.
inline constexpr BoxRect kMenuPanel{12, 24, 1, 25};

// The idle look of the lower-left panel after a pop-up: blank interior, emblem, frame.
void restoreMenuPanel(platform::Video& video, ScreenState& state);

}  // namespace screen
