#pragma once
// The announcer in the program's life: started once from VARNEL_ANNOUNCE, its troubles
// shown where the operator's helper can see them (the title screen, else the bottom
// row), and the cursor parked on the receive frequency so that a screen reader's "read
// current line" reads it.

#include "core/program_context.h"

namespace core {

inline constexpr const char* kAnnounceVariable = "VARNEL_ANNOUNCE";

void startAnnouncing(ProgramContext& ctx);
// On the title screen: why the announcer did not start, if it did not.
void showAnnouncerProblemOnTitle(ProgramContext& ctx);
// In the main loop: an announcer that has ended is named once on row 25, until the menu
// bar is drawn again.
void showAnnouncerProblem(ProgramContext& ctx);
// While announcing, the idle cursor stands on the receive frequency.
void restCursorForReader(ProgramContext& ctx);

}  // namespace core
