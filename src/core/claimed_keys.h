#pragma once
// The keys varnmain claims for itself, and the row of the key table that says, for one
// of them, what it is: its scan code, its label on the menu bar, how the main loop takes
// it and the command it runs. The table itself is filled in by the program's top level,
// which alone knows the commands of the layers above core/.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace core {

struct ProgramContext;

// In the order of the key table's rows.
enum class ClaimedKey {
  F1,
  F2,
  F3,
  F4,
  F5,
  F6,
  F7,
  F8,
  F9,
  F10,
  PadUp,
  ExtUp,
  PadLeft,
  ExtLeft,
  PadRight,
  ExtRight,
  PadDown,
  ExtDown,
  PadPgDn,
  ExtPgDn,
  PadHome,
  ExtHome,
  Esc,
  Count
};
inline constexpr std::size_t kClaimedKeyCount = static_cast<std::size_t>(ClaimedKey::Count);

// How the main loop's key service point takes a key.
enum class LoopService {
  None,                 // enabled by its own users only (keyboard tuning, a scan's dwell)
  Command,              // a command that has the keyboard while it runs; rests while transmitting
  OperatingScreenOnly,  // the same, on the operating screen alone (n/a on the menu bar elsewhere)
  Transmit,             // PgDn: serviced even while transmitting or while a command runs
};

using Command = void (*)(ProgramContext&);

struct KeyCommand {
  ClaimedKey key;
  std::uint8_t scan;
  bool extended;
  std::string_view label;  // on the menu bar, numbered in row order; empty: not on it
  LoopService service;
  Command command;
};

using KeyCommands = std::array<KeyCommand, kClaimedKeyCount>;

// Whether row i is the row of key i, so that the table and the key list cannot part:
// the table that fills it in holds it in a static_assert.
constexpr bool inKeyOrder(const KeyCommands& table) {
  for (std::size_t i = 0; i < table.size(); ++i)
    if (static_cast<std::size_t>(table[i].key) != i) return false;
  return true;
}

}  // namespace core
