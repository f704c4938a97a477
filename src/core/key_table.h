#pragma once
// The claimed keys at run time: claimed once from the program's key table, each then
// enabled, held or disabled by whoever has the keyboard.

#include <initializer_list>

#include "core/program_context.h"

namespace core {

// Claims every key of the table (all disabled) the first time; later calls leave them be.
void claimKeys(ProgramContext& ctx);
void setKeysState(ProgramContext& ctx, std::initializer_list<ClaimedKey> keys,
                  platform::KeyState state);
// Every claimed key an ordinary keystroke again, remembered presses forgotten.
void disableAllKeys(ProgramContext& ctx);

}  // namespace core
