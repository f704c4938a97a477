// The transmit toggle (PgDn) on a whole varnmain: allowed or locked out by the
// configuration, serviced while transmitting when every other command key rests, and
// refused with a beep while anything else has the keyboard.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>

#include "harness/key_script.h"
#include "harness/varnmain_run.h"

namespace {

using harness::KeyScript;
using harness::VarnmainRun;
using platform::Micros;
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
  script.when(
      "10)Quit", platform::keys::pgDn(true),
      [&] {
        receiveBefore = vm.cell(2, 8);
        transmitBefore = vm.cell(6, 8);
        EXPECT_EQ(vm.machine.crashFarewell(), "");
      },
      2s);
  script.when(
      "10)Quit", platform::keys::pgDn(false),
      [&] {
        receiveDuring = vm.cell(2, 8);
        transmitDuring = vm.cell(6, 8);
        EXPECT_TRUE(vm.radio.state().transmitting);
        // Should the program crash now, the port still ends the transmission.
        EXPECT_EQ(vm.machine.crashFarewell(), "ai0;rx;lo;");
      },
      2s);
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
  script.when(
      "10)Quit", platform::keys::pgDn(false), [&] { vm.radio.panel("tx on", vm.machine.now()); },
      1s);
  script.when("10)Quit", platform::keys::pgDn(true), {}, 1s);
  ASSERT_TRUE(script.runToEnd(20s));
  EXPECT_TRUE(transmitCommands(vm.machine.sentCommands()).empty());
  EXPECT_TRUE(vm.radio.state().transmitting);
}

TEST(Transmit, RadioTransmittingByItsOwnSwitchIsSentToReceive) {
  VarnmainRun vm;
  vm.folder.copyFixture("installed");
  KeyScript script(vm);
  script.when(
      "10)Quit", platform::keys::pgDn(true), [&] { vm.radio.panel("tx on", vm.machine.now()); },
      2s);
  ASSERT_TRUE(script.runToEnd(20s));
  EXPECT_EQ(transmitCommands(vm.machine.sentCommands()), (Wire{"RX;"}));
  EXPECT_FALSE(vm.radio.state().transmitting);
}

// Something that keeps the keyboard until it ends: how the operator starts it, when the
// two PgDn keys go in (once busy() holds), and how the operator ends it.
struct KeyboardTaken {
  struct Step {
    std::string waitFor;
    std::string keys;
  };
  const char* what;
  std::string start;       // from the settled operating screen
  std::vector<Step> more;  // the rest of the start, each once its text shows
  std::function<bool(const VarnmainRun&)> busy;
  std::vector<Step> end;
  // The extended PgDn this long after busy() first holds, the keypad one 50 ms later: past
  // the beep of a field or message that opens, unless what keeps the keyboard is brief.
  Micros pressAfter = 100ms;
};

bool lastSentStartsWith(const VarnmainRun& vm, const std::string& head) {
  const auto& wire = vm.machine.wire();
  for (auto e = wire.rbegin(); e != wire.rend(); ++e)
    if (e->fromProgram) return e->bytes.rfind(head, 0) == 0;
  return false;
}

long beepsAt(const VarnmainRun& vm, Micros pressed) {
  return std::count_if(vm.machine.beeps().begin(), vm.machine.beeps().end(),
                       [pressed](Micros b) { return b >= pressed && b < pressed + 5ms; });
}

TEST(Transmit, PgDnWhileItsCommandCannotRunIsDroppedWithABeepAndNeverActsLater) {
  const std::string pausedHint =
      "Press [ESC] to abort, [ENTER] to exit with changes, any other to continue";
  const std::string scanHint = "Press [ESC] to pause scanning";
  const KeyboardTaken cases[] = {
      {"a question",
       "{F1}",
       {},
       [](const VarnmainRun& vm) { return vm.shows("Source (ABM##STQ):"); },
       {{"Source (ABM##STQ):", "{Enter}"}}},
      {"offset tuning",
       "{Right}",
       {},
       [](const VarnmainRun& vm) {
         Wire sent = vm.machine.sentCommands();
         return std::count(sent.begin(), sent.end(), "ru;") >= 2;
       },
       {{"10)Quit", "{Right}{Up}"}}},
      {"a scan",
       "{F7}",
       {{"Choose (GRBMATQ):", "G"}},
       [scanHint](const VarnmainRun& vm) { return vm.shows(scanHint); },
       {{scanHint, "{Esc}"}, {pausedHint, "{Esc}"}, {"Choose (GRBMATQ):", "Q"}}},
      {"a scan's pause, waiting for a key",
       "{F7}",
       {{"Choose (GRBMATQ):", "G"}, {scanHint, "{Esc}"}},
       [pausedHint](const VarnmainRun& vm) { return vm.shows(pausedHint); },
       {{pausedHint, "{Esc}"}, {"Choose (GRBMATQ):", "Q"}}},
      {"a message waiting for a key",
       "{F8}",
       {},
       [](const VarnmainRun& vm) { return vm.shows("Press any key to return to the Varnel."); },
       {{"Press any key to return to the Varnel.", " "}}},
      {"a command's own exchange",
       "{F5}",
       {{"Choose (CXQ):", "c"}, {"From (ABM##):", "a"}, {"  To (ABM##):", "05{Enter}"}},
       [](const VarnmainRun& vm) { return lastSentStartsWith(vm, "mr"); },
       {},
       0ms},
  };
  for (const KeyboardTaken& c : cases) {
    SCOPED_TRACE(c.what);
    VarnmainRun vm;
    vm.folder.copyFixture("installed");
    std::string scans = "L000001U101203";  // group 1 alone (channels 10 to 12) is unlocked
    for (int record = 2; record < 12; ++record) scans += "L000001";
    vm.folder.write("scanmems.def", scans);
    vm.machine.setShell("");  // the shell cannot be found: a message, then any key
    KeyScript script(vm);
    std::optional<Micros> extPressed, padPressed;
    script.everyWait([&] {
      bool started = script.stepsDone() >= 2 + c.more.size();  // the start-up pause, then the start
      if (extPressed || !started || !c.busy(vm)) return;
      extPressed = vm.machine.now() + c.pressAfter;
      padPressed = *extPressed + 50ms;
      vm.machine.pressAt(*extPressed, platform::keys::pgDn(true));
      vm.machine.pressAt(*padPressed, platform::keys::pgDn(false));
    });
    script.idleThen(c.start);
    for (const KeyboardTaken::Step& step : c.more) script.when(step.waitFor, step.keys);
    for (const KeyboardTaken::Step& step : c.end) script.when(step.waitFor, step.keys);
    // Well after it has ended, nothing was keyed, and PgDn transmits again.
    script.when(
        "10)Quit", platform::keys::pgDn(true),
        [&] {
          EXPECT_TRUE(extPressed) << "the keyboard was never taken";
          EXPECT_TRUE(transmitCommands(vm.machine.sentCommands()).empty())
              << "a refused PgDn acted later";
          EXPECT_FALSE(vm.radio.state().transmitting);
        },
        3s);
    EXPECT_TRUE(script.runToEnd(40s));
    if (!extPressed) continue;
    EXPECT_EQ(beepsAt(vm, *extPressed), 1) << "the extended PgDn";
    EXPECT_EQ(beepsAt(vm, *padPressed), 1) << "the keypad PgDn";
    EXPECT_EQ(transmitCommands(vm.machine.sentCommands()), (Wire{"TX;"}));
    EXPECT_TRUE(vm.radio.state().transmitting);
  }
}

}  // namespace
