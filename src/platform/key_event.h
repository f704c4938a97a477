#pragma once
// A keystroke as the PC keyboard reports it: the character code, the BIOS scan code and
// whether it came from the separate cursor block (the "extended" keys).

#include <cstdint>
#include <string>

namespace platform {

struct KeyEvent {
  std::uint8_t ch = 0;    // ASCII code; 0 for function and cursor keys
  std::uint8_t scan = 0;  // BIOS scan code
  bool extended = false;  // cursor-block key rather than numeric keypad

  bool operator==(const KeyEvent&) const = default;
};

namespace scan {
inline constexpr std::uint8_t kEsc = 0x01, kBackspace = 0x0E, kTab = 0x0F, kEnter = 0x1C,
                              kSpace = 0x39;
inline constexpr std::uint8_t kF1 = 0x3B;  // F1..F10 are 0x3B..0x44
inline constexpr std::uint8_t kF10 = 0x44;
inline constexpr std::uint8_t kHome = 0x47, kUp = 0x48, kPgUp = 0x49, kLeft = 0x4B, kRight = 0x4D,
                              kEnd = 0x4F, kDown = 0x50, kPgDn = 0x51, kInsert = 0x52,
                              kDelete = 0x53;
}  // namespace scan

// Ready-made keys, for decoders and test scripts.
namespace keys {
inline constexpr KeyEvent esc{27, scan::kEsc, false};
inline constexpr KeyEvent enter{13, scan::kEnter, false};
inline constexpr KeyEvent backspace{8, scan::kBackspace, false};
inline constexpr KeyEvent del{127, scan::kDelete, false};
inline constexpr KeyEvent function(int n) {  // F1..F10
  return KeyEvent{0, static_cast<std::uint8_t>(scan::kF1 + n - 1), false};
}
inline constexpr KeyEvent up(bool extended) { return {0, scan::kUp, extended}; }
inline constexpr KeyEvent down(bool extended) { return {0, scan::kDown, extended}; }
inline constexpr KeyEvent left(bool extended) { return {0, scan::kLeft, extended}; }
inline constexpr KeyEvent right(bool extended) { return {0, scan::kRight, extended}; }
inline constexpr KeyEvent home(bool extended) { return {0, scan::kHome, extended}; }
inline constexpr KeyEvent pgDn(bool extended) { return {0, scan::kPgDn, extended}; }
// An ordinary character key (scan code left 0: nothing claims characters by scan code).
inline constexpr KeyEvent character(char c) {
  return KeyEvent{static_cast<std::uint8_t>(c), 0, false};
}
}  // namespace keys

// For messages and test failures: "F3", "ext Up", "'a'".
std::string describe(const KeyEvent& key);

}  // namespace platform
