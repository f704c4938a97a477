// The radio's device going while varnmain runs, on pseudo-terminals: ts940sim's hangup
// closes its end and removes the link, as an unplugged USB adapter takes its device node
// away. The box names the device at once; a key while it is away says so again, and a
// key once it is back starts the program on it.

#include <gtest/gtest.h>

#include "harness/terminal_start.h"
#include "harness/varnmain_terminal.h"

namespace {

using namespace std::chrono_literals;
using harness::Session;
using harness::Varnmain;

struct Moment {
  const char* what;
  const char* keys;     // typed on the settled operating screen
  const char* waitFor;  // shown while it lasts
};

TEST(DeviceGoneEndToEnd, TheBoxComesAtOnceAndTheProgramFindsTheDeviceWhenItIsBack) {
  const Moment moments[] = {
      {"the main loop", "", "10)Quit"},
      {"a question", harness::kF2, "Src (ABM##HLVQ):"},
  };
  for (const Moment& m : moments) {
    SCOPED_TRACE(m.what);
    Session s("003");
    ASSERT_TRUE(s.sim.ready()) << s.sim.stderrText();
    Varnmain vm(s.folder);
    ASSERT_TRUE(harness::startToStatus(vm));
    vm.type(m.keys);
    ASSERT_TRUE(vm.waitFor(m.waitFor)) << vm.dump();

    const std::string link = (s.folder / "ts940").string();
    s.panel("hangup");
    ASSERT_TRUE(s.sim.waitForExit()) << s.sim.stderrText();
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(link)));
    EXPECT_TRUE(vm.waitFor(link + ": the device has gone (unplugged?)", 1s)) << vm.dump();
    EXPECT_TRUE(vm.waitFor("I/O ERROR: COMM 1", 100ms)) << vm.dump();

    // Still away: the start-up cannot open it and says why.
    vm.type(" ");
    ASSERT_TRUE(vm.waitFor(link + ": No such file or directory", 5s)) << vm.dump();

    // Back under the same name: the next key finds it.
    harness::SimProcess back({"--link", link, "--id", "003"});
    ASSERT_TRUE(back.ready()) << back.stderrText();
    vm.type(" ");
    EXPECT_TRUE(harness::startToStatus(vm));
    vm.type(harness::kF10);
    EXPECT_TRUE(vm.waitForExit()) << vm.dump();
  }
}

}  // namespace
