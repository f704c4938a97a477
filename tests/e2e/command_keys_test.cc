// The built varnmain in a pseudo-terminal on the built ts940sim: a function key pressed
// just after a command has ended runs its own command.

#include <gtest/gtest.h>

#include "e2e/varnmain_terminal.h"

namespace {

using namespace std::chrono_literals;
using e2e::Session;
using e2e::Varnmain;

TEST(CommandKeys, FreqATenthOfASecondAfterFilesEndsOpensItsQuestion) {
  Session s("003");
  ASSERT_TRUE(s.sim.ready()) << s.sim.stderrText();
  Varnmain vm(s.folder);
  ASSERT_TRUE(vm.waitFor("Press any key to continue", 20s)) << vm.dump();
  vm.type(" ");
  ASSERT_TRUE(vm.waitFor("14.250.00 USB VA")) << vm.dump();
  // Three times over, so that a next second falling just after Q cannot hide a lost key.
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    vm.type(e2e::kF6);
    ASSERT_TRUE(vm.waitFor("Choose (LORXSNCQ):")) << vm.dump();
    vm.press("Q");
    vm.pump(100ms);
    vm.press(e2e::kF2);
    ASSERT_TRUE(vm.waitFor("Src (ABM##HLVQ):", 5s)) << vm.dump();
    vm.type("Q");
    ASSERT_TRUE(vm.waitFor("2)Freq", 5s)) << vm.dump();
    vm.pump(1500ms);
  }
  vm.type(e2e::kF10);
  ASSERT_TRUE(vm.waitForExit()) << vm.dump();
}

}  // namespace
