#pragma once
// Every memory-write command goes out through sendMemoryWrite, so the banked channel
// field of an "ID003;" radio is applied in one place.

#include <string_view>

#include "core/program_context.h"

namespace core {

// Sends a memory-write command of 24 characters, rewriting its plain channel field
// ("MW00" nn, "MW 0" nn) into the banked form when the radio uses it.
void sendMemoryWrite(ProgramContext& ctx, std::string_view command);

}  // namespace core
