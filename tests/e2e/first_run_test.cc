// The first run: varnmain in an empty folder offers the installer, runs varninst through
// its defaults against ts940sim and comes back to the operating screen with the radio's
// memories; the next run starts at once.

#include <gtest/gtest.h>

#include "harness/terminal_start.h"
#include "harness/varnmain_terminal.h"

namespace {

using namespace std::chrono_literals;
using harness::readFile;
using harness::Session;
using harness::Varnmain;

// What reached the radio, once the last command of the exit ("lo;") is in the log (the
// simulator may still be reading when varnmain has gone).
std::string wireAfterExit(const Session& s) {
  s.waitForWire("lo;", 5s);
  return s.wireIn();
}

TEST(FirstRun, InstallsThroughTheDefaultsAndShowsTheRadiosMemories) {
  Session s("003", /*installed=*/false);
  ASSERT_TRUE(s.sim.ready()) << s.sim.stderrText();
  {
    Varnmain vm(s.folder);
    ASSERT_TRUE(vm.waitFor("Press any key to run the installation program", 10s)) << vm.dump();
    vm.type(" ");
    // The installer: its title, then Enter at every question, perform, read the memories.
    vm.pump(1500ms);
    for (int i = 0; i < 12; ++i) {
      if (vm.waitFor("installation of the Varnel is complete", 400ms)) break;
      vm.type(i == 0 ? " " : "\r");
    }
    ASSERT_TRUE(vm.waitFor("installation of the Varnel is complete", 20s)) << vm.dump();
    vm.type(" ");
    // Back in varnmain, which starts again from the beginning.
    ASSERT_TRUE(harness::startToStatus(vm));
    ASSERT_TRUE(vm.waitFor("MEMORIES", 10s)) << vm.dump();

    std::string memories = readFile(s.folder / "DEFAULT.MRY");
    ASSERT_EQ(memories.size(), 680u);
    // Channel 00 as the radio holds it, in the memory table.
    std::string entry = memories.substr(0, 13) + " " + memories.substr(14, 3);
    EXPECT_EQ(vm.row(4).substr(44, 17), entry) << vm.dump();
    EXPECT_EQ(readFile(s.folder / "VARNMAIN.DEF").size(), 29u);
    EXPECT_EQ(readFile(s.folder / "scanmems.def").size(), 84u);
    vm.type(harness::kF10);
    ASSERT_TRUE(vm.waitForExit()) << vm.dump();
  }
  {
    // Installed now: no installer this time.
    Varnmain vm(s.folder);
    ASSERT_TRUE(harness::startToStatus(vm));  // the main loop runs
    vm.type(harness::kF10);
    ASSERT_TRUE(vm.waitForExit()) << vm.dump();
  }
}

TEST(FirstRun, QuitLeavesTheRadioReceivingWithAutoInformationOff) {
  Session s("003");
  ASSERT_TRUE(s.sim.ready()) << s.sim.stderrText();
  Varnmain vm(s.folder);
  ASSERT_TRUE(harness::startToStatus(vm)) << readFile(s.folder / "wire.log") << s.sim.stderrText();
  vm.type(harness::kF10);
  ASSERT_TRUE(vm.waitForExit()) << vm.dump();
  std::string in = wireAfterExit(s);
  EXPECT_EQ(in.substr(in.size() - 10), "ai0;rx;lo;") << in;
}

TEST(FirstRun, ClosingTheTerminalQuitsLikeQuit) {
  Session s("003");
  ASSERT_TRUE(s.sim.ready()) << s.sim.stderrText();
  Varnmain vm(s.folder);
  ASSERT_TRUE(harness::startToStatus(vm));
  vm.signal(SIGHUP);
  ASSERT_TRUE(vm.waitForExit()) << vm.dump();
  std::string in = wireAfterExit(s);
  EXPECT_EQ(in.substr(in.size() - 10), "ai0;rx;lo;") << in;
}

}  // namespace
