// Incrmt (F4) on a whole varnmain: RIT and XIT switched, the offset cleared, and the
// offset stepped to a typed value with the screen following each step.

#include <gtest/gtest.h>

#include <algorithm>

#include "commands/increment_command.h"
#include "harness/key_script.h"
#include "harness/varnmain_run.h"

namespace {

using harness::commandWire;
using harness::KeyScript;
using harness::VarnmainRun;
using Wire = std::vector<std::string>;
using namespace std::chrono_literals;

Wire incrementWire(const std::vector<std::string>& panel, const std::string& keys,
                   sim::RadioState* after = nullptr) {
  VarnmainRun vm;
  vm.folder.copyFixture("installed");
  for (const std::string& line : panel) EXPECT_EQ(vm.radio.panel(line, 0us), "") << line;
  KeyScript script(vm);
  script.idleThen("{F4}").when("Change (RTCQ):", keys);
  EXPECT_TRUE(script.runToEnd(60s));
  if (after) *after = vm.radio.state();
  return commandWire(vm.machine.sentCommands());
}

TEST(Increment, SwitchesAndClears) {
  EXPECT_EQ(incrementWire({}, "r"), (Wire{"rt1;"}));
  EXPECT_EQ(incrementWire({"rit on"}, "r"), (Wire{"rt0;"}));
  EXPECT_EQ(incrementWire({}, "t"), (Wire{"xt1;"}));
  EXPECT_EQ(incrementWire({"xit on"}, "t"), (Wire{"xt0;"}));
  EXPECT_EQ(incrementWire({"offset +150"}, "c"), (Wire{"rc;"}));
  EXPECT_EQ(incrementWire({}, "q"), (Wire{}));
  EXPECT_EQ(incrementWire({"offset +150"}, "150{Enter}"), (Wire{}));  // 150 Hz is where it is
}

TEST(Increment, StepsToTheTarget) {
  sim::RadioState after;
  Wire w = incrementWire({"offset +150"}, "1.5K{Enter}", &after);
  EXPECT_EQ(w, Wire(135, "ru;"));
  EXPECT_EQ(after.offsetHz, 1500);
  w = incrementWire({}, "-12K{Enter}", &after);
  EXPECT_EQ(w, Wire(999, "rd;"));
  EXPECT_EQ(after.offsetHz, -9990);
  w = incrementWire({"offset -200"}, "-155{Enter}", &after);  // -16 units: 4 steps up
  EXPECT_EQ(w, Wire(4, "ru;"));
  EXPECT_EQ(after.offsetHz, -160);
}

TEST(Increment, ScreenFollowsEachStepWithRitOn) {
  VarnmainRun vm;
  vm.folder.copyFixture("installed");
  vm.radio.panel("rit on", 0us);
  KeyScript script(vm);
  std::string rxMidway, txMidway;
  std::size_t stepsMidway = 0;
  script.idleThen("{F4}").when("Change (RTCQ):", "5K{Enter}");
  script.then(" 2.00K", [&] {
    rxMidway = vm.text(3, 5, 9);
    txMidway = vm.text(7, 5, 9);
    auto sent = vm.machine.sentCommands();
    stepsMidway = static_cast<std::size_t>(std::count(sent.begin(), sent.end(), "ru;"));
  });
  ASSERT_TRUE(script.runToEnd(60s));
  EXPECT_LT(stepsMidway, 500u);  // seen during the stepping, not after it
  EXPECT_EQ(rxMidway, "14.252.00");
  EXPECT_EQ(txMidway, "14.250.00");  // XIT is off: the transmit frequency stays
  EXPECT_EQ(vm.radio.state().offsetHz, 5000);
}

TEST(Increment, FilesScreenShowsEachStepInItsOwnPlacesWithXitOn) {
  VarnmainRun vm;
  vm.folder.copyFixture("installed");
  vm.radio.panel("xit on", 0us);
  KeyScript script(vm);
  std::string offsetMidway, rxMidway, txMidway;
  script.idleThen("{F9}");  // Display: the memory-files screen
  script.when("7)n/a", "{F4}", {}, 1s).when("Change (RTCQ):", "1K{Enter}");
  script.then(" 0.50K", [&] {
    offsetMidway = vm.text(23, 7, 6);
    rxMidway = vm.text(3, 2, 9);
    txMidway = vm.text(6, 2, 9);
  });
  ASSERT_TRUE(script.runToEnd(30s));
  EXPECT_EQ(offsetMidway, " 0.50K");
  EXPECT_EQ(txMidway, "14.250.50");  // XIT on: the transmit frequency moves
  EXPECT_EQ(rxMidway, "14.250.00");  // RIT off: the receive frequency stays
  EXPECT_EQ(vm.radio.state().offsetHz, 1000);
}

TEST(IncrementSteps, HalfGoesToTheEvenNeighbour) {
  EXPECT_EQ(commands::offsetSteps(150, 150), 135);
  EXPECT_EQ(commands::offsetSteps(150, 15), 0);
  EXPECT_EQ(commands::offsetSteps(155, 15), 0);  // -0.5 goes to 0
  EXPECT_EQ(commands::offsetSteps(145, 15), 0);  // 0.5 goes to 0
  EXPECT_EQ(commands::offsetSteps(135, 15), 2);  // 1.5 goes to 2
  EXPECT_EQ(commands::offsetSteps(0, -999), -999);
  EXPECT_EQ(commands::offsetSteps(-120, 0), 12);
}

}  // namespace
