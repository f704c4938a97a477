// The transmit toggle (PgDn) on a whole varnmain: allowed or locked out by the
// configuration, serviced while transmitting when every other command key rests.

#include <gtest/gtest.h>

#include <algorithm>

#include "harness/key_script.h"
#include "harness/varnmain_run.h"

namespace {

using harness::KeyScript;
using harness::VarnmainRun;
using Wire = std::vector<std::string>;
using namespace std::chrono_literals;

Wire transmitCommands(const std::vector<std::string>& sent) {
  Wire out;
  for (const std::string& c : sent)
    if (c == "TX;" || c == "RX;") out.push_back(c);
  return out;
}

TEST(Transmit, PgDnTransmitsAndReceivesWithThePanelsFollowing) {
  VarnmainRun vm;
  vm.folder.copyFixture("installed");
  KeyScript script(vm);
  platform::Cell receiveBefore{}, transmitBefore{}, receiveDuring{}, transmitDuring{};
  script.when("10)Quit", platform::keys::pgDn(true), [&] {
    receiveBefore = vm.cell(2, 8);
    transmitBefore = vm.cell(6, 8);
    EXPECT_EQ(vm.machine.crashFarewell(), "");
  }, 2s);
  script.when("10)Quit", platform::keys::pgDn(false), [&] {
    receiveDuring = vm.cell(2, 8);
    transmitDuring = vm.cell(6, 8);
    EXPECT_TRUE(vm.radio.state().transmitting);
    // Should the program crash now, the port still ends the transmission.
    EXPECT_EQ(vm.machine.crashFarewell(), "ai0;rx;lo;");
  }, 2s);
  ASSERT_TRUE(script.runToEnd(20s));
  EXPECT_EQ(vm.machine.crashFarewell(), "");
  EXPECT_EQ(transmitCommands(vm.machine.sentCommands()), (Wire{"TX;", "RX;"}));
  EXPECT_FALSE(vm.radio.state().transmitting);
  // The emphasis moved from RECEIVE to TRANSMIT and back.
  EXPECT_EQ(vm.text(6, 8, 8), "TRANSMIT");
  EXPECT_NE(receiveBefore.attr, transmitBefore.attr);
  EXPECT_EQ(receiveDuring.attr, transmitBefore.attr);
  EXPECT_EQ(transmitDuring.attr, receiveBefore.attr);
  EXPECT_EQ(vm.cell(2, 8).attr, receiveBefore.attr);
}

// A status cut short while transmitting: the box, Esc, and the radio is sent back to
// receive on the way out, as Quit does.
TEST(Transmit, EscInTheFailureBoxEndsTheTransmission) {
  VarnmainRun vm;
  vm.folder.copyFixture("installed");
  KeyScript script(vm);
  script.when("10)Quit", platform::keys::pgDn(true), {}, 2s);
  script.then("10)Quit", [&] {
    ASSERT_TRUE(vm.radio.state().transmitting);
    vm.radio.panel("cut 20", vm.machine.now());
    vm.radio.panel("dial a +1", vm.machine.now());
  });
  script.when("or ESC for DOS exit.", platform::keys::esc);
  ASSERT_EQ(vm.run(30s), harness::Ending::Ended) << vm.stopReason << vm.screenDump();
  ASSERT_EQ(script.stepsDone(), script.steps()) << vm.screenDump();
  auto sent = vm.machine.sentCommands();
  ASSERT_GE(sent.size(), 3u);
  EXPECT_EQ(Wire(sent.end() - 3, sent.end()), (Wire{"ai0;", "rx;", "lo;"}));
  EXPECT_EQ(transmitCommands(sent), (Wire{"TX;"}));
  // Nothing was waited for: the closing commands left at the moment of the key.
  const auto& wire = vm.machine.wire();
  EXPECT_EQ(wire.back().at, (wire.end() - 3)->at);
}

TEST(Transmit, LockedOutByTheConfiguration) {
  VarnmainRun vm;
  vm.folder.copyFixture("installed");
  vm.folder.write("VARNMAIN.DEF", "1DEFAULT                 1711");
  KeyScript script(vm);
  script.when("10)Quit", platform::keys::pgDn(true), {}, 2s);
  script.when("10)Quit", platform::keys::pgDn(false), [&] { vm.radio.panel("tx on", vm.machine.now()); }, 1s);
  script.when("10)Quit", platform::keys::pgDn(true), {}, 1s);
  ASSERT_TRUE(script.runToEnd(20s));
  EXPECT_TRUE(transmitCommands(vm.machine.sentCommands()).empty());
  EXPECT_TRUE(vm.radio.state().transmitting);
}

TEST(Transmit, RadioTransmittingByItsOwnSwitchIsSentToReceive) {
  VarnmainRun vm;
  vm.folder.copyFixture("installed");
  KeyScript script(vm);
  script.when("10)Quit", platform::keys::pgDn(true), [&] { vm.radio.panel("tx on", vm.machine.now()); }, 2s);
  ASSERT_TRUE(script.runToEnd(20s));
  EXPECT_EQ(transmitCommands(vm.machine.sentCommands()), (Wire{"RX;"}));
  EXPECT_FALSE(vm.radio.state().transmitting);
}

}  // namespace
