// Keys through a whole varnmain: any keystrokes at any times, on the simulated machine with
// ts940sim's radio. Nothing crashes or hangs, everything the program sends the radio is a
// command of its command table, and when it ends the radio is not left transmitting.

#include <fuzzer/FuzzedDataProvider.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "harness/varnmain_run.h"
#include "support/fuzz_check.h"
#include "support/fuzz_setup.h"
#include "support/line_layouts.h"

namespace {

using fuzz::escaped;
using fuzz::require;
using platform::KeyEvent;
namespace keys = platform::keys;

// The keys an operator has, the function keys first so that a small byte picks one.
const KeyEvent kKeys[] = {
    keys::function(1), keys::function(2),  keys::function(3), keys::function(4), keys::function(5),
    keys::function(6), keys::function(7),  keys::function(9), keys::function(8), keys::function(10),
    keys::enter,       keys::esc,          keys::backspace,   keys::del,         keys::up(true),
    keys::down(true),  keys::left(true),   keys::right(true), keys::up(false),   keys::down(false),
    keys::left(false), keys::right(false), keys::home(false), keys::home(true),  keys::pgDn(false),
    keys::pgDn(true),
};
constexpr std::string_view kTyped = "ABCDEFGLMNQRSTUVXYZ0123456789.K-+ ";

// Everything the program may send, as the command table writes it ('?' anything).
constexpr std::string_view kCommands[] = {
    "id;", "if;", "ai1;", "ai0;", "fa;", "fb;", "fA###########;", "fB###########;",
    "fa###########;", "FA###########;", "FB###########;",  // keyboard tuning sends the tuned reply
    "fn0;", "fn1;", "fn2;", "md#;", "mr00##;", "mr0#0#;", "mc0##;", "mc#0#;",
    // A memory write: the channel field, the eleven digits, the mode, lockout and "0000".
    "Mw###############@~0000;", "MW###############@~0000;",
    "mw ###000000000000     ;",  // the clear command, in either channel form
    "sp1;", "sp0;", "AT1;", "vb;", "sh;", "sl;", "vb##;", "sh##;", "sl##;", "rt1;", "rt0;", "xt1;",
    "xt0;", "rc;", "ru;", "rd;", "TX;", "RX;", "rx;", "lo;"};

bool aCommand(const std::string& c) {
  for (std::string_view pattern : kCommands)
    if (fuzz::matches(c, pattern)) return true;
  return false;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::keepScratchInMemory();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > 2048) return -1;  // a longer session finds nothing a shorter one does not
  FuzzedDataProvider in(data, size);
  // The radio's identity, and whether the session ends with a termination signal.
  std::uint8_t how = in.ConsumeIntegral<std::uint8_t>();
  harness::VarnmainRun vm((how & 1) != 0 ? sim::Identity::id003 : sim::Identity::id004);
  vm.folder.copyFixture("installed");
  vm.passStartUpPause();

  // The first key a moment after the operating screen is up; then as the fuzzer says.
  platform::Micros at = std::chrono::seconds(2);
  while (in.remaining_bytes() >= 2) {
    std::uint8_t gap = in.ConsumeIntegral<std::uint8_t>();
    std::uint8_t pick = in.ConsumeIntegral<std::uint8_t>();
    at += gap < 200 ? platform::Micros(gap * 1000) : platform::Micros((gap - 199) * 100000);
    KeyEvent key = pick < std::size(kKeys) ? kKeys[pick]
                   : pick < 128            ? keys::character(kTyped[pick % kTyped.size()])
                                           : keys::character(static_cast<char>(pick));
    vm.machine.pressAt(at, key);
  }
  if ((how & 2) != 0) vm.machine.signalTerminationAt(at + std::chrono::seconds(1));
  harness::Ending ending = vm.run(at + std::chrono::seconds(10));
  if (std::getenv("FUZZ_SHOW_SCREEN"))
    std::fprintf(stderr, "%ssent: %s\n", vm.screenDump().c_str(),
                 escaped(vm.machine.sentText()).c_str());

  for (const std::string& c : vm.machine.sentCommands())
    require(aCommand(c), "the program sends only commands of its table",
            [&] { return escaped(c); });
  // However it ends (Quit, a signal), the last word to the radio on transmitting is receive.
  if (ending == harness::Ending::Ended) {
    bool transmitting = false;
    for (const std::string& c : vm.machine.sentCommands())
      if (c == "TX;" || c == "RX;" || c == "rx;") transmitting = c == "TX;";
    require(!transmitting, "the program never ends with the radio transmitting",
            [&] { return escaped(vm.machine.sentText()); });
  }
  return 0;
}
