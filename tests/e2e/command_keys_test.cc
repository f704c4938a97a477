// The built varnmain in a pseudo-terminal on the built ts940sim: a function key pressed
// just after a command has ended runs its own command.

#include <gtest/gtest.h>

#include "harness/terminal_start.h"
#include "harness/varnmain_terminal.h"

namespace {

using namespace std::chrono_literals;
using harness::Session;
using harness::Varnmain;

TEST(CommandKeys, FreqATenthOfASecondAfterFilesEndsOpensItsQuestion) {
  Session s("003");
  ASSERT_TRUE(s.sim.ready()) << s.sim.stderrText();
  Varnmain vm(s.folder);
  ASSERT_TRUE(harness::startToStatus(vm));
  // Three times over, so that a next second falling just after Q cannot hide a lost key.
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    vm.type(harness::kF6);
    ASSERT_TRUE(vm.waitFor("Choose (LORXSNCQ):")) << vm.dump();
    vm.press("Q");
    vm.pump(100ms);
    vm.press(harness::kF2);
    ASSERT_TRUE(vm.waitFor("Src (ABM##HLVQ):", 5s)) << vm.dump();
    vm.type("Q");
    ASSERT_TRUE(vm.waitFor("2)Freq", 5s)) << vm.dump();
    vm.pump(1500ms);
  }
  vm.type(harness::kF10);
  ASSERT_TRUE(vm.waitForExit()) << vm.dump();
}

}  // namespace
