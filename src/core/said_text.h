#pragma once
// Text for the message and question rows and for boxes goes through these, so that
// nothing is shown there that is not also said, in the same call.

#include <string_view>

#include "core/program_context.h"

namespace core {

// Prints text at row, column and says it: its plain words, or `spoken` where the screen's
// form would not be understood by ear.
void printSaid(ProgramContext& ctx, int row, int column, std::string_view text,
               std::string_view spoken = {});
// The same for a message that waits for a key: the cursor rests just after it, where a
// screen reader's "read current line" finds it.
void printSaidAwaitingKey(ProgramContext& ctx, int row, int column, std::string_view text);

}  // namespace core
