// Other programs sharing the radio through the Hamlib network protocol, on a whole
// varnmain with scripted clients: reads cost nothing on the serial line, sets go out as
// the function keys send them and the screen follows, and the limits hold.

#include <gtest/gtest.h>

#include <algorithm>

#include "harness/varnmain_run.h"

namespace {

using harness::VarnmainRun;
using platform::Micros;
using Wire = std::vector<std::string>;
using namespace std::chrono_literals;

// The commands varnmain sent from `from` up to `to`.
Wire sentBetween(const VarnmainRun& vm, Micros from, Micros to) {
  // The bytes are joined before they are cut at each semicolon, so a command need not match one
  // wire entry. The window includes `from` and leaves out `to`, so adjoining windows never count
  // an entry twice. Bytes after the last semicolon are dropped.
  std::string text;
  for (const platform::WireEntry& e : vm.machine.wire())
    if (e.fromProgram && e.at >= from && e.at < to) text += e.bytes;
  Wire out;
  std::string current;
  for (char c : text) {
    current += c;
    if (c == ';') {
      out.push_back(current);
      current.clear();
    }
  }
  return out;
}

// The wire without the status handler's reads (memory reads included) and the
// auto-information switch: what a command sent.
Wire commandsOnly(const Wire& wire) {
  static const Wire kRoutine{"ai0;", "ai1;", "fa;", "fb;", "vb;", "sh;", "sl;"};
  Wire out;
  for (const std::string& c : wire)
    if (std::find(kRoutine.begin(), kRoutine.end(), c) == kRoutine.end() && c.rfind("mr", 0) != 0)
      out.push_back(c);
  return out;
}

struct Sharing : ::testing::Test {
  VarnmainRun vm;
  std::string titleRow;

  void SetUp() override {
    vm.folder.copyFixture("installed");
    vm.passStartUpPause();
    vm.everyWait([this] {
      if (titleRow.empty() && vm.shows("Press any key to continue")) titleRow = vm.row(20);
    });
  }
  // A client that sends one line every half second from `at`.
  int client(Micros at, const std::vector<std::string>& lines) {
    int c = vm.machine.connectClientAt(at);
    for (std::size_t i = 0; i < lines.size(); ++i)
      vm.machine.clientSendAt(c, at + i * 500ms, lines[i] + "\n");
    return c;
  }
  void runTo(Micros end) { vm.run(end); }
};

TEST_F(Sharing, TheTitleNamesThePortAndPollingReadsCostNothingOnTheLine) {
  int opener = client(3s, {"\\chk_vfo", "\\dump_state", "v", "f VFOA", "s VFOA", "m VFOA",
                           "\\get_powerstat", "\\get_lock_mode"});
  std::vector<std::string> polls;
  for (int i = 0; i < 10; ++i) {
    polls.push_back("f VFOA");
    polls.push_back("m VFOA");
  }
  int poller = vm.machine.connectClientAt(8s);
  for (std::size_t i = 0; i < polls.size(); ++i)
    vm.machine.clientSendAt(poller, 8s + (i / 2) * 1s, polls[i] + "\n");
  runTo(20s);
  EXPECT_NE(titleRow.find("Hamlib NET rigctl on 127.0.0.1:4532"), std::string::npos) << titleRow;
  std::string opened = vm.machine.clientText(opener);
  EXPECT_EQ(opened.substr(0, 4), "1\n1\n");  // VFO mode, then the dump's protocol version
  EXPECT_NE(opened.find("done\nVFOA\n14250000\n0\nVFOA\nUSB\n2400\n1\n0\n"), std::string::npos)
      << opened;
  std::string polled = vm.machine.clientText(poller);
  EXPECT_EQ(std::count(polled.begin(), polled.end(), '\n'), 30);
  EXPECT_EQ(polled.substr(0, 27), "14250000\nUSB\n2400\n14250000\n");
  EXPECT_TRUE(sentBetween(vm, 3s, 20s).empty());  // not one byte for all of it
}

TEST_F(Sharing, SetsGoOutAsTheFunctionKeysSendThemAndTheScreenFollows) {
  int c = client(3s, {"F VFOB 7100000", "M VFOB CW 500", "V VFOB", "S VFOB 1 VFOA", "J VFOB 30",
                      "E VFOB 7", "F MEM 10150000"});
  Wire vfoB, modeB, useB, split, offset, channel, memoryFrequency;
  std::string bLine, offsetShown;
  vm.everyWait([&] {
    Micros t = vm.machine.now();
    if (bLine.empty() && t >= 3400ms) bLine = vm.text(4, 25, 13);
  });
  runTo(8s);
  auto step = [&](int i) {
    return commandsOnly(sentBetween(vm, 3s + i * 500ms, 3s + (i + 1) * 500ms));
  };
  EXPECT_EQ(step(0), (Wire{"fB00007100000;"}));
  EXPECT_EQ(step(1),
            (Wire{"fn1;", "md3;", "fn0;"}));  // the other VFO's mode, as the Mode command sets it
  EXPECT_EQ(step(2), (Wire{"fn1;"}));
  EXPECT_EQ(step(3), (Wire{"sp1;"}));
  EXPECT_EQ(step(4), (Wire{"ru;", "ru;", "ru;", "rt1;"}));
  EXPECT_EQ(step(5), (Wire{"mc107;", "fn2;"}));
  // Channel 07's frequency, written from its own memory reply as the Freq command does.
  EXPECT_EQ(step(6), (Wire{"fn0;", "Mw010700010150000300000;", "fn2;"}));
  EXPECT_EQ(vm.machine.clientText(c), "RPRT 0\nRPRT 0\nRPRT 0\nRPRT 0\nRPRT 0\nRPRT 0\nRPRT 0\n");
  const auto& radio = vm.radio.state();
  EXPECT_EQ(radio.vfoHz[1], 7'100'000);
  EXPECT_TRUE(radio.split);
  EXPECT_TRUE(radio.rit);
  EXPECT_EQ(radio.offsetHz, 30);
  EXPECT_EQ(radio.channel, 7);
  EXPECT_NE(bLine.find("7.100.00"), std::string::npos) << bLine;
  EXPECT_NE(vm.screenDump().find("10.150.00 CW"), std::string::npos) << vm.screenDump();
}

TEST_F(Sharing, AReadRightAfterASetSeesWhatTheSetDid) {
  int c = vm.machine.connectClientAt(3s);
  vm.machine.clientSendAt(
      c, 3s, "J VFOA 100\nj VFOA\nE VFOA 5\ne VFOA\nv\nV VFOA\nv\nM VFOA CW 500\nm VFOA\n");
  runTo(6s);
  EXPECT_EQ(vm.machine.clientText(c),
            "RPRT 0\n100\nRPRT 0\n5\nMEM\nRPRT 0\nVFOA\nRPRT 0\nCW\n500\n");
}

// A set is answered once its commands are on the line, well inside a client's 200 ms
// time-out; reads give the value set until the radio's own status says otherwise.
TEST_F(Sharing, ASetIsAnsweredOnceSentAndTheRadioHasTheLastWord) {
  int c = vm.machine.connectClientAt(3s);
  vm.machine.clientSendAt(c, 3s, "F VFOA 7074000\nf VFOA\nM VFOA CW 500\nm VFOA\n");
  bool turned = false;
  vm.everyWait([&] {
    if (turned || vm.machine.now() < 4s) return;
    turned = true;
    vm.radio.panel("freq a 7000000", vm.machine.now());
  });
  vm.machine.clientSendAt(c, 5s, "f VFOA\n");
  runTo(6s);
  EXPECT_EQ(vm.machine.clientText(c), "RPRT 0\n7074000\nRPRT 0\nCW\n500\n7000000\n");
  const auto& got = vm.machine.clientReceived(c);
  ASSERT_FALSE(got.empty());
  EXPECT_LE(got[0].at, 3s + 50ms);
  EXPECT_EQ(commandsOnly(sentBetween(vm, 3s, 4s)), (Wire{"fA00007074000;", "md3;"}));
}

// The Freq command's question waits for the operator: a client's set runs meanwhile,
// between the command's exchanges, and the screen has it when the command ends.
// A client with fldigi's 200 ms time-out sends a set again when it has no answer: each
// set still reaches the radio once.
TEST_F(Sharing, AClientThatResendsAfter200msHasEachSetDoneOnce) {
  const std::vector<std::string> sets = {"F VFOA 7074000",  "M VFOA CW 500", "V VFOB",
                                         "M VFOB USB 2400", "S VFOB 1 VFOA", "V VFOA"};
  int c = vm.machine.connectClientAt(3s);
  std::size_t next = 0, answered = 0, resent = 0;
  Micros sentAt{0};
  vm.everyWait([&] {
    Micros now = vm.machine.now();
    if (now < 3s) return;
    std::size_t replies = vm.machine.clientReceived(c).size();
    if (next > 0 && replies < next + resent && now < sentAt + 200ms) return;
    if (next > 0 && replies < next + resent) {  // no answer in time: again
      vm.machine.clientSend(c, sets[next - 1] + "\n");
      ++resent;
      sentAt = now;
      return;
    }
    answered = replies;
    if (next == sets.size()) return;
    vm.machine.clientSend(c, sets[next++] + "\n");
    sentAt = now;
  });
  runTo(8s);
  EXPECT_EQ(resent, 0u);
  EXPECT_EQ(answered, sets.size());
  EXPECT_EQ(commandsOnly(sentBetween(vm, 3s, 8s)),
            (Wire{"fA00007074000;", "md3;", "fn1;", "md2;", "sp1;", "fn0;"}));
}

TEST_F(Sharing, ASetRunsWhileAQuestionWaitsForTheOperator) {
  vm.machine.pressAt(2s, platform::keys::function(2));  // Freq asks for its source and waits
  int c = vm.machine.connectClientAt(3s);
  vm.machine.clientSendAt(c, 3s, "f VFOA\n+F VFOA 14100000\n");
  vm.machine.clientSendAt(c, 5s, "f VFOA\n");
  vm.machine.pressAt(6s, platform::keys::character('Q'));
  vm.run(8s);
  const auto& got = vm.machine.clientReceived(c);
  ASSERT_GE(got.size(), 3u) << vm.machine.clientText(c);
  EXPECT_EQ(got[0].bytes, "14250000\n");
  EXPECT_EQ(got[0].at, 3s);  // at once, in the middle of the command
  EXPECT_EQ(got[1].bytes, "set_freq: VFOA,14100000\nRPRT 0\n");
  EXPECT_LE(got[1].at, 3s + 50ms);
  EXPECT_EQ(got[2].bytes, "14100000\n");
  EXPECT_EQ(commandsOnly(sentBetween(vm, 3s, 5s)), (Wire{"fA00014100000;"}));
  EXPECT_EQ(vm.radio.state().vfoHz[0], 14'100'000);
  EXPECT_NE(vm.screenDump().find("14.100.00"), std::string::npos) << vm.screenDump();
}

// Keyboard tuning waits on the operator between its steps: a client's set runs there.
TEST_F(Sharing, ASetRunsBetweenTheStepsOfKeyboardTuning) {
  vm.machine.pressAt(2500ms, platform::keys::up(true));  // tuning VFO A upwards
  int c = vm.machine.connectClientAt(3s);
  vm.machine.clientSendAt(c, 3s, "M VFOB CW 500\n");
  vm.machine.pressAt(4s, platform::keys::down(true));
  vm.machine.pressAt(4500ms, platform::keys::right(true));
  runTo(6s);
  const auto& got = vm.machine.clientReceived(c);
  ASSERT_EQ(got.size(), 1u) << vm.machine.clientText(c);
  EXPECT_EQ(got[0].bytes, "RPRT 0\n");
  EXPECT_LE(got[0].at, 3s + 200ms);  // at the next step's pause at the latest
  Wire sent = commandsOnly(sentBetween(vm, 3s, got[0].at + 1ms));
  EXPECT_NE(std::find(sent.begin(), sent.end(), "md3;"), sent.end())
      << ::testing::PrintToString(sent);
  EXPECT_EQ(vm.radio.state().vfoMode[1], 3);
}

// While the operator transmits, sets that would retune are refused at once; the rest run.
TEST_F(Sharing, WhileTheKeyboardTransmitsRetuningSetsAreRefusedAtOnce) {
  vm.machine.pressAt(2500ms, platform::keys::pgDn(true));
  int c = vm.machine.connectClientAt(3s);
  vm.machine.clientSendAt(
      c, 3s, "F VFOA 7100000\nM VFOA CW 500\nV VFOB\nS VFOA 1 VFOB\nE VFOA 3\nf VFOA\n");
  vm.machine.pressAt(5s, platform::keys::pgDn(true));
  runTo(6s);
  EXPECT_EQ(vm.machine.clientText(c), "RPRT -9\nRPRT -9\nRPRT -9\nRPRT -9\nRPRT -9\n14250000\n");
  EXPECT_EQ(vm.machine.clientReceived(c).back().at, 3s);
  EXPECT_EQ(commandsOnly(sentBetween(vm, 2s, 6s)), (Wire{"TX;", "RX;"}));
}

TEST_F(Sharing, TransmitNeedsTheConfigurationAndEndsWhenTheKeyingClientLeaves) {
  int keyer = client(3s, {"T VFOA 1", "t VFOA"});
  // The client never sends "T VFOA 0", so the "RX;" can only come from its leaving.
  vm.machine.clientCloseAt(keyer, 5s);
  runTo(7s);
  EXPECT_EQ(vm.machine.clientText(keyer), "RPRT 0\n1\n");
  EXPECT_EQ(commandsOnly(sentBetween(vm, 3s, 7s)), (Wire{"TX;", "RX;"}));
  // A window of one millisecond from the close, unfiltered: the release is the very first thing
  // sent.
  EXPECT_EQ(sentBetween(vm, 5s, 5s + 1ms), (Wire{"RX;"}));  // at once
  EXPECT_FALSE(vm.radio.state().transmitting);
}

// A transmission belongs to whoever started it: a client neither ends nor takes over
// the operator's, by a set, by leaving or by falling silent.
TEST_F(Sharing, TheKeyboardsTransmissionIsTheOperatorsAlone) {
  vm.machine.setEnvironment("VARNEL_RIGCTLD_TX_LIMIT", "2");
  vm.machine.pressAt(2500ms, platform::keys::pgDn(true));
  int unkeyer = client(3s, {"T VFOA 0", "t VFOA", "T VFOA 1", "T VFOA 0"});
  vm.machine.clientCloseAt(unkeyer, 5s);
  client(3s, {"T VFOA 1"});  // and then silent for longer than the limit
  bool transmittingAt9s = false;
  vm.everyWait([&] {
    if (vm.machine.now() >= 9s && vm.machine.now() < 9500ms)
      transmittingAt9s = vm.radio.state().transmitting;
  });
  vm.machine.pressAt(10s, platform::keys::pgDn(true));
  runTo(12s);
  EXPECT_EQ(vm.machine.clientText(unkeyer), "RPRT -9\n1\nRPRT 0\nRPRT -9\n");
  EXPECT_TRUE(transmittingAt9s);
  EXPECT_EQ(commandsOnly(sentBetween(vm, 2s, 12s)), (Wire{"TX;", "RX;"}));
  EXPECT_EQ(commandsOnly(sentBetween(vm, 10s, 12s)), (Wire{"RX;"}));  // PgDn still ends it
  EXPECT_FALSE(vm.radio.state().transmitting);
}

// Whoever keyed or unkeyed the radio, PgDn does what the screen says it will.
TEST(SharingTransmit, PgDnFollowsTheRadiosTransmitStateWhoeverChangedIt) {
  struct Case {
    const char* what;
    bool keyboardFirst;        // PgDn at 2.5 s
    const char* panel;         // the front panel's change at 3 s, if any
    const char* clientLine;    // a client's set at 3 s, if any
    bool transmitsBeforePgDn;  // at 5 s
  };
  const Case cases[] = {
      {"front panel keys", false, "tx on", nullptr, true},
      {"front panel unkeys the keyboard's", true, "tx off", nullptr, false},
      {"client keys", false, nullptr, "T VFOA 1\n", true},
      {"client keys, then unkeys", false, nullptr, "T VFOA 1\nT VFOA 0\n", false},
  };
  for (const Case& c : cases) {
    VarnmainRun vm;
    vm.folder.copyFixture("installed");
    vm.passStartUpPause();
    if (c.keyboardFirst) vm.machine.pressAt(2500ms, platform::keys::pgDn(true));
    if (c.clientLine) vm.machine.clientSendAt(vm.machine.connectClientAt(3s), 3s, c.clientLine);
    bool changed = false;
    vm.everyWait([&] {
      if (changed || !c.panel || vm.machine.now() < 3s) return;
      changed = true;
      vm.radio.panel(c.panel, vm.machine.now());
    });
    vm.machine.pressAt(5s, platform::keys::pgDn(true));
    vm.run(7s);
    EXPECT_EQ(commandsOnly(sentBetween(vm, 5s, 7s)), (Wire{c.transmitsBeforePgDn ? "RX;" : "TX;"}))
        << c.what;
    EXPECT_EQ(vm.radio.state().transmitting, !c.transmitsBeforePgDn) << c.what;
  }
}

TEST_F(Sharing, TransmittingSplitTheVfoInUseIsStillTheReceivingOne) {
  int c =
      client(3s, {"S VFOA 1 VFOB", "T VFOA 1", "v", "s VFOA", "i VFOA", "f VFOA", "T VFOA 0", "v"});
  runTo(8s);
  EXPECT_EQ(vm.machine.clientText(c),
            "RPRT 0\nRPRT 0\nVFOA\n1\nVFOB\n7050000\n14250000\nRPRT 0\nVFOA\n");
}

TEST_F(Sharing, KeyboardTransmitLockedOutRefusesATransmitSet) {
  // Replaces the installed configuration, with which the test above could transmit.
  vm.folder.write("VARNMAIN.DEF", "1DEFAULT                 1711");
  int c = client(3s, {"T VFOA 1"});
  runTo(5s);
  EXPECT_EQ(vm.machine.clientText(c), "RPRT -9\n");
  EXPECT_TRUE(commandsOnly(sentBetween(vm, 3s, 5s)).empty());
}

TEST_F(Sharing, ASilentKeyingClientHasTheRadioPutBackToReceive) {
  vm.machine.setEnvironment("VARNEL_RIGCTLD_TX_LIMIT", "5");
  int keyer = client(3s, {"T VFOA 1"});
  bool stillConnected = false;
  vm.everyWait([&] {
    // Looked at from 11 s on, three seconds after the release. It starts as false, so the check
    // fails if no such wait comes.
    if (vm.machine.now() >= 11s) stillConnected = !vm.machine.clientClosedByProgram(keyer);
  });
  runTo(12s);
  EXPECT_EQ(commandsOnly(sentBetween(vm, 3s, 12s)), (Wire{"TX;", "RX;"}));
  // Keyed at 3 s with a limit of 5 s, so the release is due at 8 s.
  EXPECT_EQ(commandsOnly(sentBetween(vm, 8s, 8s + 100ms)), (Wire{"RX;"}));
  EXPECT_TRUE(stillConnected);  // only the radio was let go
}

TEST_F(Sharing, APortThatCannotBeOpenedIsSaidOnceAndTheProgramRunsOn) {
  vm.machine.setListenFailure("127.0.0.1:4532: Address already in use");
  vm.machine.pressAt(3s, platform::keys::function(10));  // Quit
  EXPECT_EQ(vm.run(10s), harness::Ending::Ended);
  EXPECT_NE(titleRow.find("not served: 127.0.0.1:4532: Address already in use"), std::string::npos)
      << titleRow;
}

TEST_F(Sharing, TheFailureBoxClosesThePortAndTheStartUpOpensItAgain) {
  vm.machine.setSerialOpenFailure("/dev/ttyS0: No such file or directory");
  vm.pressWhenShown("I/O ERROR", platform::keys::enter);
  vm.everyWait([this] {
    // Lifted while the box is still up, so that the start-up following ENTER finds the port.
    if (vm.shows("I/O ERROR")) vm.machine.setSerialOpenFailure("");
  });
  // Connects while the failure box is up, when nothing is listening; the other client comes after
  // the second start-up.
  int duringTheBox = client(100ms, {"f VFOA"});
  int afterwards = client(5s, {"f VFOA"});
  runTo(7s);
  EXPECT_TRUE(vm.machine.clientRefused(duringTheBox));
  EXPECT_EQ(vm.machine.clientText(afterwards), "14250000\n");
}

TEST_F(Sharing, OffServesNothingAndQuitClosesTheClients) {
  {
    // A run of its own, finished before the fixture's program starts for the second half.
    VarnmainRun off;
    off.folder.copyFixture("installed");
    off.machine.setEnvironment("VARNEL_RIGCTLD", "off");
    int refused = off.machine.connectClientAt(3s);
    off.passStartUpPause();
    off.run(5s);
    EXPECT_TRUE(off.machine.clientRefused(refused));
    EXPECT_EQ(off.row(20).find("rigctl"), std::string::npos);
  }
  int c = client(3s, {"f VFOA"});
  vm.machine.pressAt(4s, platform::keys::function(10));
  vm.run(10s);
  EXPECT_EQ(vm.machine.clientText(c), "14250000\n");
  EXPECT_TRUE(vm.machine.clientClosedByProgram(c));
}

// A client may set the offset up to the radio's own limit and not a step beyond it.
TEST(SharingOffsetLimit, IsTheLimitOfTheRadioThatAnswered) {
  struct Case {
    sim::Identity identity;
    int limit;
  };
  for (const Case& c : {Case{sim::Identity::id003, 9990}, Case{sim::Identity::id004, 1280}}) {
    SCOPED_TRACE(c.limit);
    VarnmainRun vm(c.identity);
    vm.folder.copyFixture("installed");
    vm.passStartUpPause();
    const std::string limit = std::to_string(c.limit), beyond = std::to_string(c.limit + 10);
    int client = vm.machine.connectClientAt(3s);
    vm.machine.clientSendAt(
        client, 3s,
        "J VFOA " + beyond + "\nJ VFOA -" + beyond + "\nJ VFOA " + limit + "\nj VFOA\n");
    vm.run(20s);
    EXPECT_EQ(vm.machine.clientText(client), "RPRT -1\nRPRT -1\nRPRT 0\n" + limit + "\n");
    EXPECT_EQ(vm.radio.state().offsetHz, c.limit);
  }
}

// A bare CR ends a line, and a last line without an end is answered when the client
// closes its sending side.
TEST_F(Sharing, LineEndsAsClientsSendThem) {
  int c = vm.machine.connectClientAt(3s);
  vm.machine.clientSendAt(c, 3s, "f VFOB\rm VFOA\r\nf VFOA");
  vm.machine.clientEndSendingAt(c, 3500ms);
  runTo(5s);
  EXPECT_EQ(vm.machine.clientText(c), "7050000\nUSB\n2400\n14250000\n");
}

TEST_F(Sharing, AnotherPortAndGarbageBesideAWellBehavedClient) {
  vm.machine.setEnvironment("VARNEL_RIGCTLD", "[::1]:0");
  // The unreadable line gets an error reply and the connection stays; the line of 3000 characters
  // gets none and ends it.
  int garbage = client(3s, {"\x01\x02", std::string(3000, 'x')});
  int polite = client(3s, {"f VFOB", "f VFOB", "f VFOB"});
  runTo(6s);
  // Port 0 leaves the choice to the system, so the title must name the port actually given, not
  // the configured 0.
  EXPECT_NE(titleRow.find("[::1]:40000"), std::string::npos) << titleRow;
  EXPECT_EQ(vm.machine.listenAddress(), "::1");
  EXPECT_EQ(vm.machine.clientText(garbage), "RPRT -4\n");
  EXPECT_TRUE(vm.machine.clientClosedByProgram(garbage));
  // The third request goes at 4 s, after the other client's long line at 3.5 s, so cutting that
  // one off left this one served.
  EXPECT_EQ(vm.machine.clientText(polite), "7050000\n7050000\n7050000\n");
}

// Served beyond this computer, the radio is anyone's who can reach it: the title says so.
TEST(SharingTitle, WarnsWhenServedBeyondLoopback) {
  struct Case {
    const char* setting;
    const char* warning;  // nullptr: none
  };
  const Case cases[] = {
      {"", nullptr},
      {"127.0.0.1:0", nullptr},
      {"127.1.2.3:0", nullptr},
      {"[::1]:0", nullptr},
      {"localhost:0", nullptr},
      {"0.0.0.0:0", "Warning: anyone who can reach 0.0.0.0:40000 controls the radio"},
      {"192.168.1.5:0", "Warning: anyone who can reach 192.168.1.5:40000 controls the radio"},
      {"[::]:0", "Warning: anyone who can reach [::]:40000 controls the radio"},
      {"station:0", "Warning: anyone who can reach station:40000 controls the radio"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.setting);
    VarnmainRun vm;
    vm.folder.copyFixture("installed");
    vm.machine.setEnvironment("VARNEL_RIGCTLD", c.setting);
    std::string title;
    vm.everyWait([&] {
      if (title.empty() && vm.shows("Press any key to continue")) {
        for (int r = 1; r <= 25; ++r) title += vm.row(r) + "\n";
      }
    });
    vm.passStartUpPause();
    vm.run(3s);
    ASSERT_FALSE(title.empty());
    EXPECT_NE(title.find("Hamlib NET rigctl on"), std::string::npos) << title;
    if (c.warning) {
      EXPECT_NE(title.find(c.warning), std::string::npos) << title;
    } else {
      EXPECT_EQ(title.find("Warning"), std::string::npos) << title;
    }
  }
}

}  // namespace
