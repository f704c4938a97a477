#pragma once
// The installer's opening page: the logo on the left, a framed note on the right of what
// the installation is for, and a banner asking for a key.

#include <array>
#include <string>

#include "installer/dialogue.h"

namespace installer {

inline constexpr int kTitleRows = 21;

// Rows 1 to 21 of the title page, 80 CP437 characters each.
std::array<std::string, kTitleRows> titleRows();

// Draws the whole page, beeps and waits for a key. The current row is left on row 25,
// so the first question starts a fresh page.
void showTitleScreen(Dialogue& dialogue);

}  // namespace installer
