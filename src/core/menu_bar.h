#pragma once
// The menu bar on row 25: the labelled keys of the key table, numbered in its order.

#include "core/program_context.h"

namespace core {

void drawMenuBar(ProgramContext& ctx);

}  // namespace core
