#pragma once
// The VBT and slope bar graphs in the box below the status panel. Each bar grows from
// the centre mark at column 34 by one column per four steps of its reading; the outer
// column stands half a block lower on the top row.

#include "platform/video.h"
#include "screen/screen_state.h"

namespace screen {

// v is the transceiver's VBT setting, 31 (narrow) to 0 (wide). Recorded as the last
// known setting.
void drawVbtBar(platform::Video& video, ScreenState& state, int v);
// low and high are 31 minus the slope-low and slope-high settings. Recorded as the last
// known amounts.
void drawSlopeBars(platform::Video& video, ScreenState& state, int low, int high);

}  // namespace screen
