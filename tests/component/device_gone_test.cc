// The radio's device going in the middle of a session (a USB adapter unplugged): the
// failure box, naming the device, comes within a second whatever runs, and nothing goes
// on with what was never read.

#include <gtest/gtest.h>

#include "harness/key_script.h"
#include "harness/varnmain_run.h"

namespace {

using harness::Ending;
using harness::VarnmainRun;
using platform::Micros;
using namespace std::chrono_literals;

const std::string kGone = "/dev/ttyUSB0: the device has gone (unplugged?)";

struct Situation {
  const char* what;
  const char* keys;     // typed once the operating screen has settled
  const char* waitFor;  // shown while the situation lasts
  Micros after;         // from when it shows to the device going
};

// Twelve scan records: group 1 (channels 10 to 12) alone unlocked.
std::string oneScanGroup() {
  std::string out;
  for (int n = 0; n < 12; ++n) out += n == 1 ? "U101203" : "L000001";
  return out;
}

TEST(DeviceGone, TheBoxNamesTheDeviceWithinASecondWhateverRuns) {
  const Situation situations[] = {
      {"the main loop", "", "10)Quit", 2s},
      {"a question", "{F2}", "Src (ABM##HLVQ):", 500ms},
      {"keyboard tuning", "{Right}", "10)Quit", 1s},
      {"transmitting", "{PgDn}", "TRANSMIT", 1s},
      {"a scan", "{F7}G", "Memory: 1", 1s},
      {"loading", "{F6}ODEFAULT{Enter}", "Loading XCVR", 300ms},
  };
  for (const Situation& s : situations) {
    SCOPED_TRACE(s.what);
    VarnmainRun vm;
    vm.folder.copyFixture("installed");
    vm.folder.write("scanmems.def", oneScanGroup());
    vm.machine.setEnvironment("VARNEL_COM1", "/dev/ttyUSB0");
    const std::string memoriesBefore = vm.folder.read("DEFAULT.MRY");
    Micros goneAt{-1}, boxAt{-1};
    std::size_t sentBefore = 0;
    harness::KeyScript script(vm);
    script.idleThen(s.keys).then(s.waitFor, [&] { goneAt = vm.machine.now() + s.after; });
    script.everyWait([&] {
      if (goneAt >= 0us && vm.machine.now() >= goneAt && !vm.radio.hungUp()) {
        goneAt = vm.machine.now();
        sentBefore = vm.machine.wire().size();
        vm.radio.panel("hangup", goneAt);
      }
      if (boxAt < 0us && vm.shows(kGone)) boxAt = vm.machine.now();
    });
    script.when(kGone, " ");
    ASSERT_EQ(vm.run(120s), Ending::Restarted) << vm.stopReason << vm.screenDump();
    ASSERT_GE(goneAt, 0us);
    ASSERT_GE(boxAt, 0us);
    EXPECT_LE(boxAt - goneAt, 1s);
    EXPECT_TRUE(vm.shows("I/O ERROR: COMM 1")) << vm.screenDump();
    // A gone device takes nothing, and the files keep what they held.
    EXPECT_EQ(vm.machine.wire().size(), sentBefore);
    EXPECT_EQ(vm.folder.read("DEFAULT.MRY"), memoriesBefore);
  }
}

TEST(DeviceGone, EscInTheBoxEnds) {
  VarnmainRun vm;
  vm.folder.copyFixture("installed");
  harness::KeyScript script(vm);
  script.idleThen("", [&] { vm.radio.panel("hangup", vm.machine.now()); });
  script.when("/dev/ttyS0: the device has gone (unplugged?)", "{Esc}");
  EXPECT_EQ(vm.run(60s), Ending::Ended) << vm.stopReason << vm.screenDump();
  EXPECT_EQ(vm.row(1), std::string(80, ' '));
}

}  // namespace
