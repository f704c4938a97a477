#pragma once
// The menu bar on row 25: the ten function-key commands, numbered.

#include <array>
#include <string_view>

#include "core/program_context.h"

namespace commands {

inline constexpr std::array<std::string_view, 10> kMenuBarLabels{
    "Select", "Freq", "Mode", "Incrmt", "Copy", "Files", "Scan", "Shell", "Display", "Quit"};

void drawMenuBar(core::ProgramContext& ctx);

}  // namespace commands
