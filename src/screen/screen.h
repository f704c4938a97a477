#pragma once
// The drawing layer in one include.

#include "screen/bars.h"
#include "screen/drawing.h"
#include "screen/emblem.h"
#include "screen/layouts.h"
#include "screen/memory_entries.h"
#include "screen/screen_state.h"
#include "screen/title_screen.h"
