#pragma once
// The keys varnmain claims for itself, with the command each runs from the main loop.

#include <cstdint>

#include "core/program_context.h"

namespace core {

using Command = void (*)(ProgramContext&);

struct KeyDefinition {
  ClaimedKey key;
  std::uint8_t scan;
  bool extended;
  Command command;  // nullptr: no command of the main loop (claimed by its other users)
};

// Every key of the table, in ClaimedKey order.
extern const KeyDefinition kKeyTable[static_cast<std::size_t>(ClaimedKey::Count)];

// Claims every key of the table (all disabled) the first time; later calls leave them be.
void claimKeys(ProgramContext& ctx);
void setKeysState(ProgramContext& ctx, std::initializer_list<ClaimedKey> keys, platform::KeyState state);
// Every claimed key an ordinary keystroke again, remembered presses forgotten.
void disableAllKeys(ProgramContext& ctx);

}  // namespace core
