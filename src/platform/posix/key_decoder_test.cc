/*
 * Feeds the decoder codes with made-up times and compares the keystrokes that come out, so the
 * half-second Esc window is tested without waiting. A table covers single runs, each collected at
 * one moment; a separate test asks the same decoder several times to follow a held Esc up to its
 * deadline. The last test calls translate directly for characters beyond ASCII.
 */
#include "platform/posix/key_decoder.h"

#include <curses.h>
#include <gtest/gtest.h>

#include <vector>

namespace platform::posix {
namespace {

struct Input {
  // With function set this is a curses or keypad code, otherwise a character. The times within a
  // case must not go backwards, as the decoder subtracts them.
  int code;
  bool function;
  int atMs;
};

struct Case {
  const char* name;
  std::vector<Input> inputs;
  // An Esc still inside its window at this time does not appear in the result, so the cases with a
  // lone Esc must ask 500 ms or more after it.
  int askAtMs;  // when the keys are collected
  std::vector<KeyEvent> expected;
};

TerminalKey ch(int c) { return {c, false}; }

// A fresh decoder per case keeps a held Esc from leaking into the next. Times are scaled from
// milliseconds to microseconds, and next is called at one fixed time until nothing more is ready.
std::vector<KeyEvent> run(const std::vector<Input>& inputs, int askAtMs) {
  KeyDecoder decoder;
  for (const auto& in : inputs) decoder.feed({in.code, in.function}, Micros(in.atMs * 1000));
  std::vector<KeyEvent> out;
  while (auto key = decoder.next(Micros(askAtMs * 1000))) out.push_back(*key);
  return out;
}

TEST(KeyDecoderTest, DecodesTerminalCodes) {
  const KeyEvent f1 = keys::function(1), f10 = keys::function(10);
  // The window is half open: a digit at 499 ms still makes a function key, one at 500 ms does not.
  // In the case with two Escs, the second releases the first and then joins with the digit, giving
  // Esc and F1.
  const std::vector<Case> cases = {
      {"esc then digit within the window is a function key",
       {{27, false, 0}, {'3', false, 499}},
       499,
       {keys::function(3)}},
      {"esc then zero is F10", {{27, false, 0}, {'0', false, 100}}, 100, {f10}},
      {"esc then digit after the window is esc and the digit",
       {{27, false, 0}, {'1', false, 500}},
       500,
       {keys::esc, keys::character('1')}},
      {"lone esc is released when the window ends", {{27, false, 0}}, 500, {keys::esc}},
      {"esc then a letter is both, at once",
       {{27, false, 0}, {'a', false, 10}},
       10,
       {keys::esc, keys::character('a')}},
      {"esc esc digit: the first esc is plain",
       {{27, false, 0}, {27, false, 5}, {'1', false, 6}},
       6,
       {keys::esc, f1}},
      {"8 and 127 are both backspace",
       {{8, false, 0}, {127, false, 1}, {KEY_BACKSPACE, true, 2}},
       2,
       {keys::backspace, keys::backspace, keys::backspace}},
      {"delete", {{KEY_DC, true, 0}}, 0, {keys::del}},
      {"enter in three forms",
       {{10, false, 0}, {13, false, 0}, {KEY_ENTER, true, 0}},
       0,
       {keys::enter, keys::enter, keys::enter}},
      {"cursor block arrows are extended",
       {{KEY_UP, true, 0},
        {KEY_DOWN, true, 0},
        {KEY_LEFT, true, 0},
        {KEY_RIGHT, true, 0},
        {KEY_HOME, true, 0},
        {KEY_NPAGE, true, 0}},
       0,
       {keys::up(true), keys::down(true), keys::left(true), keys::right(true), keys::home(true),
        keys::pgDn(true)}},
      {"keypad keys are not extended",
       {{keypad::kUp, true, 0},
        {keypad::kDown, true, 0},
        {keypad::kLeft, true, 0},
        {keypad::kRight, true, 0},
        {KEY_A1, true, 0},
        {KEY_C3, true, 0},
        {keypad::kHome, true, 0},
        {keypad::kPgDn, true, 0}},
       0,
       {keys::up(false), keys::down(false), keys::left(false), keys::right(false),
        keys::home(false), keys::pgDn(false), keys::home(false), keys::pgDn(false)}},
      {"function keys",
       {{KEY_F(1), true, 0}, {KEY_F(5), true, 0}, {KEY_F(10), true, 0}},
       0,
       {f1, keys::function(5), f10}},
      {"printable characters carry no scan code",
       {{'A', false, 0}, {'~', false, 0}},
       0,
       {keys::character('A'), keys::character('~')}},
      {"unknown key codes and F11 are dropped",
       {{KEY_MOUSE, true, 0}, {KEY_F(11), true, 0}},
       0,
       {}},
      {"a keypad key ends a pending esc",
       {{27, false, 0}, {keypad::kUp, true, 1}},
       1,
       {keys::esc, keys::up(false)}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(run(c.inputs, c.askAtMs), c.expected) << c.name;
  }
}

TEST(KeyDecoderTest, HeldEscWaitsForItsWindow) {
  KeyDecoder decoder;
  decoder.feed(ch('x'), 0ms);
  decoder.feed(ch(27), 100ms);
  // x was queued before the Esc came, so it is available at once while the Esc stays held.
  EXPECT_EQ(decoder.next(100ms), keys::character('x'));
  EXPECT_EQ(decoder.next(599ms), std::nullopt);
  ASSERT_TRUE(decoder.deadline().has_value());
  // The Esc came at 100 ms, so its window ends at 100 + 500 = 600 ms. One millisecond earlier next
  // has nothing to give.
  EXPECT_EQ(*decoder.deadline(), 600ms);
  EXPECT_EQ(decoder.next(600ms), keys::esc);
  // Releasing the Esc clears the deadline, so a caller waiting on it does not wake again for
  // nothing.
  EXPECT_FALSE(decoder.deadline().has_value());
  EXPECT_EQ(decoder.next(10s), std::nullopt);
}

TEST(KeyDecoderTest, TypedCharactersBeyondAsciiBecomeCodePage437) {
  // The code point U+00E9 comes back as its code page 437 byte 0x82; the CJK character below has
  // no glyph there and is dropped.
  EXPECT_EQ(KeyDecoder::translate(ch(0xE9)), keys::character(static_cast<char>(0x82)));  // é
  EXPECT_EQ(KeyDecoder::translate(ch(0x4E00)), std::nullopt);
}

}  // namespace
}  // namespace platform::posix
