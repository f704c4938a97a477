// The main loop's key service while a menu command waits for typed input: the extended
// PgDn keeps its claim and waits for the command to end, the keypad PgDn is typed.

#include <gtest/gtest.h>

#include <algorithm>

#include "harness/key_script.h"
#include "harness/varnmain_run.h"

namespace {

using harness::KeyScript;
using harness::VarnmainRun;
using namespace std::chrono_literals;

long transmits(const std::vector<std::string>& sent) { return std::count(sent.begin(), sent.end(), "TX;"); }

TEST(KeyService, PgDnDuringAQuestionTogglesOnceTheCommandHasEnded) {
  VarnmainRun vm;
  vm.folder.copyFixture("installed");
  KeyScript script(vm);
  std::size_t beepsBefore = 0;
  script.idleThen("\x01")
      .when("Source (ABM##STQ):", platform::keys::pgDn(true), [&] { beepsBefore = vm.machine.beeps().size(); })
      .when("Source (ABM##STQ):", platform::keys::pgDn(false), [&] {
        EXPECT_EQ(vm.machine.beeps().size(), beepsBefore) << "the extended key reached the field";
        beepsBefore = vm.machine.beeps().size();
      }, 1s)
      .when("Source (ABM##STQ):", "\r", [&] {
        // The keypad key was an ordinary keystroke, refused by the field with two beeps.
        EXPECT_EQ(vm.machine.beeps().size(), beepsBefore + 2);
        EXPECT_EQ(transmits(vm.machine.sentCommands()), 0) << "the toggle ran inside the command";
      }, 1s);
  vm.run(15s);
  ASSERT_EQ(script.stepsDone(), script.steps()) << vm.screenDump();
  EXPECT_EQ(transmits(vm.machine.sentCommands()), 1);
  EXPECT_TRUE(vm.radio.state().transmitting);
}

}  // namespace
