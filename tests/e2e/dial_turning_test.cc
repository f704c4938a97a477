// The built varnmain on the built ts940sim while the radio's dial turns faster than
// status messages fit on the line: the display follows the dial and catches up with it.

#include <gtest/gtest.h>

#include <set>

#include "harness/terminal_start.h"
#include "harness/varnmain_terminal.h"

namespace {

using namespace std::chrono_literals;
using harness::Session;
using harness::Varnmain;

struct Turn {
  const char* name;
  const char* line;
  std::chrono::milliseconds turning;  // from the line to the last step
  const char* last;                   // the VFO A line where the dial stops
};

class DialTurning : public ::testing::TestWithParam<Turn> {};

TEST_P(DialTurning, TheDisplayFollowsAndShowsTheLastFrequencySoonAfter) {
  const Turn& turn = GetParam();
  Session s("003");
  ASSERT_TRUE(s.sim.ready()) << s.sim.stderrText();
  Varnmain vm(s.folder);
  ASSERT_TRUE(harness::startToStatus(vm, "TR 14.250.00 USB VA"));
  s.panel(turn.line);
  auto lastStep = std::chrono::steady_clock::now() + turn.turning;
  // Loose: the last frequency within 3 s of the last step, never the failure box.
  auto limit = lastStep + 3s;
  std::set<std::string> seen;
  bool arrived = false;
  while (!arrived && std::chrono::steady_clock::now() < limit) {
    vm.pump(50ms);
    ASSERT_EQ(vm.dump().find("I/O ERROR"), std::string::npos) << vm.dump();
    seen.insert(vm.row(2).substr(22, 19));
    arrived = vm.row(2).substr(22, 19) == turn.last;
  }
  EXPECT_TRUE(arrived) << vm.dump();
  EXPECT_GE(seen.size(), 8u) << "the display follows the dial while it turns";
}

INSTANTIATE_TEST_SUITE_P(
    FasterThanTheLine, DialTurning,
    ::testing::Values(Turn{"TwentyASecond", "turn a +300 20", 15000ms, "TR 14.253.00 USB VA"},
                      Turn{"FiftyASecond", "turn a +500 50", 10000ms, "TR 14.255.00 USB VA"}),
    [](const ::testing::TestParamInfo<Turn>& turnCase) {
      return std::string(turnCase.param.name);
    });

}  // namespace
