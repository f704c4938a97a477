#pragma once
// Terminal key codes, as ncurses reports them, turned into PC keystrokes. A pure state
// machine fed codes with the time they were read, so it runs without a terminal.
//
// Terminals keep F1 or F10 for themselves, so Esc followed within half a second by a
// digit is a function key (0 is F10); a lone Esc is released when that half second ends.

#include <cstdint>
#include <deque>
#include <optional>

#include "platform/key_event.h"
#include "platform/time.h"

namespace platform::posix {

// Our own codes for the application-keypad sequences terminfo does not name. Kept well
// above the codes ncurses hands out for terminfo's extended key names.
namespace keypad {
inline constexpr int kBase = 0x7100;
inline constexpr int kUp = kBase + 0, kDown = kBase + 1, kLeft = kBase + 2, kRight = kBase + 3,
                     kHome = kBase + 4, kPgDn = kBase + 5, kPgUp = kBase + 6, kEnd = kBase + 7,
                     kCentre = kBase + 8, kInsert = kBase + 9, kDelete = kBase + 10,
                     kEnter = kBase + 11;
}  // namespace keypad

// One code from the terminal: a character (a Unicode code point) or a curses key code.
struct TerminalKey {
  int code = 0;
  bool function = false;  // a KEY_* code (wget_wch said KEY_CODE_YES), not a character
};

class KeyDecoder {
 public:
  static constexpr Micros kEscWindow = 500ms;

  void feed(TerminalKey key, Micros at);
  // The next keystroke complete by `now`, if any.
  std::optional<KeyEvent> next(Micros now);
  // When a held Esc will be released on its own, if one is held.
  std::optional<Micros> deadline() const;

  // The keystroke for one code, without the Esc convention; nothing for codes that are
  // no PC key (mouse, resize, unknown).
  static std::optional<KeyEvent> translate(TerminalKey key);

 private:
  void flushEsc();

  std::deque<KeyEvent> ready_;
  std::optional<Micros> escAt_;  // an Esc held back, and when it came
};

}  // namespace platform::posix
