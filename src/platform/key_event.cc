/*
 * Turns a keystroke into short text for messages, trying function keys, then named scan codes,
 * then the printable character, and last the raw numbers.
 */
#include "platform/key_event.h"

#include <array>

namespace platform {

namespace {
struct Named {
  std::uint8_t scan;
  const char* name;
};
// No entry has scan code 0, so keys made by keys::character pass this table and are shown by their
// character.
constexpr std::array kNames{
    Named{scan::kEsc, "Esc"},
    Named{scan::kEnter, "Enter"},
    Named{scan::kBackspace, "Backspace"},
    Named{scan::kHome, "Home"},
    Named{scan::kUp, "Up"},
    Named{scan::kPgUp, "PgUp"},
    Named{scan::kLeft, "Left"},
    Named{scan::kRight, "Right"},
    Named{scan::kEnd, "End"},
    Named{scan::kDown, "Down"},
    Named{scan::kPgDn, "PgDn"},
    Named{scan::kInsert, "Insert"},
    Named{scan::kDelete, "Delete"},
};
}  // namespace

std::string describe(const KeyEvent& key) {
  std::string prefix = key.extended ? "ext " : "";
  // Scan code 0x3D gives 0x3D - 0x3B + 1 = 3, so "F3".
  if (key.scan >= scan::kF1 && key.scan <= scan::kF10 && key.ch == 0)
    return prefix + "F" + std::to_string(key.scan - scan::kF1 + 1);
  for (const Named& n : kNames)
    if (n.scan == key.scan) return prefix + n.name;
  // Control codes and bytes from 127 up would not print legibly; a bare line feed becomes
  // "key(10,0)".
  if (key.ch >= 32 && key.ch < 127)
    return prefix + "'" + std::string(1, static_cast<char>(key.ch)) + "'";
  return prefix + "key(" + std::to_string(key.ch) + "," + std::to_string(key.scan) + ")";
}

}  // namespace platform
