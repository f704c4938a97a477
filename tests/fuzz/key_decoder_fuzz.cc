// What the terminal hands over, through the key decoder: characters (any code point) and
// curses key codes (known and unknown) at any times. Every keystroke out is a PC key, an
// Esc with a digit within half a second is a function key, a held Esc always comes out,
// and when the program asks for keys never changes what it gets.

#include <curses.h>
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <vector>

#include "platform/posix/key_decoder.h"
#include "support/fuzz_check.h"

namespace {

using fuzz::require;
using platform::KeyEvent;
using platform::Micros;
using platform::posix::KeyDecoder;
using platform::posix::TerminalKey;

// Curses codes a terminal may report, with codes no key has.
const int kCurses[] = {KEY_F(0),
                       KEY_F(1),
                       KEY_F(5),
                       KEY_F(10),
                       KEY_F(11),
                       KEY_F(12),
                       KEY_UP,
                       KEY_DOWN,
                       KEY_LEFT,
                       KEY_RIGHT,
                       KEY_HOME,
                       KEY_END,
                       KEY_PPAGE,
                       KEY_NPAGE,
                       KEY_IC,
                       KEY_DC,
                       KEY_BACKSPACE,
                       KEY_ENTER,
                       KEY_A1,
                       KEY_A3,
                       KEY_B2,
                       KEY_C1,
                       KEY_C3,
                       KEY_RESIZE,
                       KEY_MOUSE,
                       KEY_BTAB,
                       platform::posix::keypad::kUp,
                       platform::posix::keypad::kEnter,
                       platform::posix::keypad::kDelete,
                       platform::posix::keypad::kCentre,
                       platform::posix::keypad::kBase + 12,
                       KEY_MAX,
                       0};

struct Arrival {
  TerminalKey key;
  Micros at;
  bool pollAfter;
};

std::vector<Arrival> arrivals(FuzzedDataProvider& in) {
  std::vector<Arrival> out;
  Micros at{0};
  while (in.remaining_bytes() > 0 && out.size() < 4096) {
    std::uint8_t b = in.ConsumeIntegral<std::uint8_t>();
    TerminalKey key;
    if (b < 0x80) {
      key.code = b;
    } else if (b < 0xC0) {
      key.code = in.PickValueInArray(kCurses);
      key.function = true;
    } else if (b < 0xF0) {
      key.code = 0x80 + in.ConsumeIntegralInRange<int>(0, 0x10FFFF - 0x80);
    } else {
      key.code = in.ConsumeIntegral<int>();
      key.function = (b & 1) != 0;
    }
    // Mostly quick, as a sequence arrives; now and then a pause around the Esc window.
    std::uint8_t gap = in.ConsumeIntegral<std::uint8_t>();
    at += gap < 200 ? Micros(gap * 1000) : Micros((gap - 199) * 20000);
    out.push_back({key, at, (gap & 1) != 0});
  }
  return out;
}

std::vector<KeyEvent> drain(KeyDecoder& d, Micros now) {
  std::vector<KeyEvent> out;
  while (auto k = d.next(now)) out.push_back(*k);
  return out;
}

bool pcKey(const KeyEvent& k) {
  if (k.ch != 0) return true;
  using namespace platform::scan;
  if (k.scan >= kF1 && k.scan <= kF10) return !k.extended;
  for (std::uint8_t s :
       {kHome, kUp, kPgUp, kLeft, kRight, kEnd, kDown, kPgDn, kInsert, std::uint8_t{0x4C}})
    if (k.scan == s) return true;
  return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider in(data, size);
  std::vector<Arrival> script = arrivals(in);

  // The same codes, once read as they come and once only at the end.
  KeyDecoder polled, atEnd;
  std::vector<KeyEvent> got;
  for (const Arrival& a : script) {
    polled.feed(a.key, a.at);
    atEnd.feed(a.key, a.at);
    if (a.pollAfter)
      for (const KeyEvent& k : drain(polled, a.at)) got.push_back(k);
  }
  Micros end = (script.empty() ? Micros(0) : script.back().at) + KeyDecoder::kEscWindow;
  for (const KeyEvent& k : drain(polled, end)) got.push_back(k);
  std::vector<KeyEvent> all = drain(atEnd, end);

  require(got == all, "when keys are read does not change which keys they are");
  require(!polled.deadline() && !atEnd.deadline(),
          "a held Esc comes out when its half second ends");
  require(got.size() <= script.size(), "no code gives more than one keystroke");
  for (const KeyEvent& k : got)
    require(pcKey(k), "every keystroke is a PC key", [&] { return platform::describe(k); });

  // Function keys: those the terminal names, and each Esc followed within the half second
  // by a digit, codes that are no key left aside.
  std::vector<const Arrival*> keys;
  for (const Arrival& a : script)
    if (KeyDecoder::translate(a.key)) keys.push_back(&a);
  std::size_t expected = 0;
  for (std::size_t i = 0; i < keys.size(); ++i) {
    auto k = KeyDecoder::translate(keys[i]->key);
    if (keys[i]->key.function && k->ch == 0 && k->scan >= platform::scan::kF1 &&
        k->scan <= platform::scan::kF10)
      ++expected;
    if (i + 1 < keys.size() && *k == platform::keys::esc && !keys[i]->key.function) {
      const Arrival& next = *keys[i + 1];
      if (!next.key.function && next.key.code >= '0' && next.key.code <= '9' &&
          next.at - keys[i]->at < KeyDecoder::kEscWindow)
        ++expected;
    }
  }
  std::size_t functions = 0;
  for (const KeyEvent& k : got)
    if (k.ch == 0 && k.scan >= platform::scan::kF1 && k.scan <= platform::scan::kF10) ++functions;
  require(functions == expected, "Esc and a digit within half a second are a function key", [&] {
    return std::to_string(functions) + " function keys, " + std::to_string(expected) + " expected";
  });
  return 0;
}
