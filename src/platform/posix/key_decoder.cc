/*
 * Turns terminal codes into PC keystrokes in two stages. translate maps a single code by table,
 * without state; feed adds the Esc-then-digit convention, holding an Esc in escAt_ and putting
 * finished keys into ready_. next takes keys from that queue and also releases an Esc whose window
 * has ended, so a caller has to ask again at deadline even when no input arrives.
 */
#include "platform/posix/key_decoder.h"

#include <curses.h>

#include "platform/posix/cp437.h"

namespace platform::posix {
namespace {

struct KeyCode {
  int code;
  KeyEvent key;
};

// The character is 0 in both forms, so the scan code says which key it was, and the last flag
// tells the two Home keys, for example, apart.
constexpr KeyEvent cursorBlock(std::uint8_t scanCode) { return {0, scanCode, true}; }
constexpr KeyEvent numericKeypad(std::uint8_t scanCode) { return {0, scanCode, false}; }

// Curses key codes: the cursor block is extended, the numeric keypad is not.
const KeyCode kKeyCodes[] = {
    {KEY_F(1), keys::function(1)},
    {KEY_F(2), keys::function(2)},
    {KEY_F(3), keys::function(3)},
    {KEY_F(4), keys::function(4)},
    {KEY_F(5), keys::function(5)},
    {KEY_F(6), keys::function(6)},
    {KEY_F(7), keys::function(7)},
    {KEY_F(8), keys::function(8)},
    {KEY_F(9), keys::function(9)},
    {KEY_F(10), keys::function(10)},
    {KEY_UP, cursorBlock(scan::kUp)},
    {KEY_DOWN, cursorBlock(scan::kDown)},
    {KEY_LEFT, cursorBlock(scan::kLeft)},
    {KEY_RIGHT, cursorBlock(scan::kRight)},
    {KEY_HOME, cursorBlock(scan::kHome)},
    {KEY_END, cursorBlock(scan::kEnd)},
    {KEY_PPAGE, cursorBlock(scan::kPgUp)},
    {KEY_NPAGE, cursorBlock(scan::kPgDn)},
    {KEY_IC, cursorBlock(scan::kInsert)},
    {KEY_DC, keys::del},
    {KEY_BACKSPACE, keys::backspace},
    {KEY_ENTER, keys::enter},
    {KEY_A1, numericKeypad(scan::kHome)},
    {KEY_A3, numericKeypad(scan::kPgUp)},
    {KEY_B2, numericKeypad(0x4C)},
    {KEY_C1, numericKeypad(scan::kEnd)},
    {KEY_C3, numericKeypad(scan::kPgDn)},
    {keypad::kUp, numericKeypad(scan::kUp)},
    {keypad::kDown, numericKeypad(scan::kDown)},
    {keypad::kLeft, numericKeypad(scan::kLeft)},
    {keypad::kRight, numericKeypad(scan::kRight)},
    {keypad::kHome, numericKeypad(scan::kHome)},
    {keypad::kPgDn, numericKeypad(scan::kPgDn)},
    {keypad::kPgUp, numericKeypad(scan::kPgUp)},
    {keypad::kEnd, numericKeypad(scan::kEnd)},
    {keypad::kCentre, numericKeypad(0x4C)},
    {keypad::kInsert, numericKeypad(scan::kInsert)},
    {keypad::kDelete, keys::del},
    {keypad::kEnter, keys::enter},
};

// Characters with a key of their own; other controls and printable ASCII carry no scan.
struct CharacterKey {
  int code;
  KeyEvent key;
};
// Searched before the general ASCII rule in translate, which would otherwise give tab and space a
// scan code of 0.
constexpr CharacterKey kCharacterKeys[] = {
    {8, keys::backspace},
    {127, keys::backspace},
    {10, keys::enter},
    {13, keys::enter},
    {27, keys::esc},
    {9, {9, scan::kTab, false}},
    {' ', {' ', scan::kSpace, false}},
};

}  // namespace

// Function codes and characters are looked up separately because their numbers overlap: a curses
// key code may equal the code point of some letter.
std::optional<KeyEvent> KeyDecoder::translate(TerminalKey key) {
  if (key.function) {
    for (const auto& entry : kKeyCodes) {
      if (entry.code == key.code) return entry.key;
    }
    return std::nullopt;
  }
  for (const auto& entry : kCharacterKeys) {
    if (entry.code == key.code) return entry.key;
  }
  if (key.code > 0 && key.code < 0x7F)
    return KeyEvent{static_cast<std::uint8_t>(key.code), 0, false};
  // Beyond ASCII a character counts only if code page 437 has its glyph: é (0xE9) becomes byte
  // 0x82.
  if (key.code >= 0x80) {
    if (auto byte = cp437::fromUnicode(static_cast<char32_t>(key.code))) {
      return KeyEvent{*byte, 0, false};
    }
  }
  return std::nullopt;
}

void KeyDecoder::flushEsc() {
  if (escAt_) ready_.push_back(keys::esc);
  escAt_.reset();
}

void KeyDecoder::feed(TerminalKey key, Micros at) {
  // An expired Esc goes out before the new key is looked at, so a digit arriving exactly 500 ms
  // later is a plain digit.
  if (escAt_ && at - *escAt_ >= kEscWindow) flushEsc();
  auto event = translate(key);
  // A code that is no PC key, such as a mouse report, leaves an Esc still within its window held.
  if (!event) return;
  if (escAt_) {
    // The digit uses up the Esc, and neither is queued by itself: '3' gives F3 and '0' gives F10.
    if (!key.function && key.code >= '0' && key.code <= '9') {
      escAt_.reset();
      int n = key.code == '0' ? 10 : key.code - '0';
      ready_.push_back(keys::function(n));
      return;
    }
    // Any other key shows that the Esc stood alone, so it is queued first to keep the typing
    // order. A second Esc passes here too, then is held in its turn.
    flushEsc();
  }
  if (*event == keys::esc) {
    escAt_ = at;
    return;
  }
  ready_.push_back(*event);
}

std::optional<KeyEvent> KeyDecoder::next(Micros now) {
  // Keys already queued were typed before the held Esc, because feed queues nothing behind an Esc
  // without settling it first. They therefore go out before it.
  if (ready_.empty() && escAt_ && now - *escAt_ >= kEscWindow) flushEsc();
  if (ready_.empty()) return std::nullopt;
  KeyEvent key = ready_.front();
  ready_.pop_front();
  return key;
}

std::optional<Micros> KeyDecoder::deadline() const {
  if (!escAt_) return std::nullopt;
  return *escAt_ + kEscWindow;
}

}  // namespace platform::posix
