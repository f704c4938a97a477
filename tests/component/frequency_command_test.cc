// Freq and Mode (F2, F3) and the VBT and slope question on a whole varnmain: the wire,
// the radio's state, the screen and the memory files.

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include "harness/key_script.h"
#include "harness/memory_file_record.h"
#include "harness/varnmain_run.h"
#include "screen/memory_entries.h"

namespace {

using harness::commandWire;
using harness::KeyScript;
using harness::VarnmainRun;
using Wire = std::vector<std::string>;
using namespace std::chrono_literals;

// The fixture's configuration with a reserve file named RESERVE beside DEFAULT.
const std::string kConfigWithReserve = "1DEFAULT RESERVE         1712";

struct Commands : ::testing::Test {
  explicit Commands(sim::Identity identity = sim::Identity::id003) : vm(identity) {}
  VarnmainRun vm;
  KeyScript script{vm};
  void SetUp() override { vm.folder.copyFixture("installed"); }
  void withReserve() {
    vm.folder.write("VARNMAIN.DEF", kConfigWithReserve);
    vm.folder.write("RESERVE.MRY", vm.folder.read("DEFAULT.MRY"));
  }
  void runFor(platform::Micros limit = 20s) { EXPECT_TRUE(script.runToEnd(limit)); }
  Wire wire(int n = 1) { return commandWire(vm.machine.sentCommands(), n); }
  std::string record(const std::string& file, int n) {
    return harness::memoryRecordIn(vm.folder.read(file), n);
  }
  std::string entryOnScreen(int n) {
    screen::Position p =
        screen::memoryEntryPlace(screen::DisplayMode::Operating, screen::Side::Current, n);
    return vm.text(p.row, p.column, 17);
  }
};

// The radio's identity is fixed when the machine is built, so tests for the other one need a
// fixture of their own.
struct CommandsId004 : Commands {
  CommandsId004() : Commands(sim::Identity::id004) {}
};

TEST_F(Commands, FreqSetsVfoAInMegahertz) {
  script.idleThen("{F2}").when("Src (ABM##HLVQ):", "a").when("(KHz/MHz):", "14.275{Enter}");
  runFor();
  // The frequency goes out in hertz, padded to eleven digits: 14.275 without a suffix is
  // megahertz, hence 00014275000.
  EXPECT_EQ(wire(), (Wire{"fA00014275000;"}));
  EXPECT_EQ(vm.radio.state().vfoHz[0], 14'275'000);
  EXPECT_EQ(vm.text(3, 5, 9), "14.275.00");  // the receive panel, after the next status
}

// A typed frequency is shown at once and stays until the radio's reply changes: a radio
// that did not take it (its knob put the old frequency back before the next read) leaves
// the typed line on screen.
TEST_F(Commands, FreqLineStaysAsTypedUntilTheRadiosReplyChanges) {
  std::optional<platform::Micros> setAt;
  bool putBack = false;
  script.everyWait([&] {
    const Wire sent = vm.machine.sentCommands();
    if (!setAt && std::find(sent.begin(), sent.end(), "fA00014275000;") != sent.end())
      setAt = vm.machine.now();
    // Once the radio has the set, before the program reads the VFOs again.
    if (!setAt || putBack || vm.machine.now() < *setAt + 35ms) return;
    putBack = true;
    ASSERT_EQ(vm.radio.panel("freq a 14250000", vm.machine.now()), "");
  });
  script.idleThen("{F2}").when("Src (ABM##HLVQ):", "a").when("(KHz/MHz):", "14.275{Enter}");
  runFor();
  ASSERT_TRUE(putBack);
  EXPECT_EQ(vm.radio.state().vfoHz[0], 14'250'000);
  EXPECT_EQ(vm.text(2, 26, 9), "14.275.00");  // the first source-list row
  EXPECT_EQ(vm.text(3, 5, 9), "14.275.00");   // and the receive panel
}

// The K suffix makes the value kilohertz, so 7050K is 7,050,000 Hz. Setting VFO B's frequency
// needs no switch to it, unlike setting its mode.
TEST_F(Commands, FreqSetsVfoBInKilohertzWhileVfoAIsInUse) {
  script.idleThen("{F2}").when("Src (ABM##HLVQ):", "b").when("(KHz/MHz):", "7050K{Enter}");
  runFor();
  EXPECT_EQ(wire(), (Wire{"fB00007050000;"}));
  EXPECT_EQ(vm.radio.state().vfoHz[1], 7'050'000);
  EXPECT_EQ(vm.radio.state().source, sim::kVfoA);
}

TEST_F(Commands, FreqEmptyValueAsksForTheSourceAgainAndEmptySourceEnds) {
  int sourcePrompts = 0;
  script.idleThen("{F2}")
      .when("Src (ABM##HLVQ):", "a", [&] { ++sourcePrompts; })
      .when("(KHz/MHz):", "{Enter}")
      .when("Src (ABM##HLVQ):", "{Enter}", [&] {
        ++sourcePrompts;
        EXPECT_FALSE(vm.shows("(KHz/MHz):"));  // the list was drawn afresh
      });
  runFor();
  EXPECT_EQ(sourcePrompts, 2);
  EXPECT_TRUE(wire().empty());
  EXPECT_TRUE(vm.shows("10)Quit"));
}

// A current-set channel: read, rewritten, written back, and the file and screen follow.
TEST(CommandsChannels, FreqOnAChannelOfTheCurrentSet) {
  for (auto identity : {sim::Identity::id003, sim::Identity::id004}) {
    bool banked = identity == sim::Identity::id003;
    VarnmainRun vm(identity);
    vm.folder.copyFixture("installed");
    KeyScript script(vm);
    script.idleThen("{F2}")
        .when("Src (ABM##HLVQ):", "12{Enter}")
        .when("(KHz/MHz):", "14.275{Enter}");
    ASSERT_TRUE(script.runToEnd(20s));
    Wire w = commandWire(vm.machine.sentCommands());
    ASSERT_EQ(w.size(), 2u) << ::testing::PrintToString(w);
    EXPECT_EQ(w[0], banked ? "mr0202;" : "mr0012;");
    // The reply with "w" for "R", the new frequency and the channel's own mode (USB).
    EXPECT_EQ(w[1], std::string(banked ? "Mw0202" : "Mw0012") + "00014275000" + "20" + "0000;");
    EXPECT_EQ(vm.radio.state().memories[12], (sim::MemoryChannel{14'275'000, 2, false}));
    EXPECT_EQ(harness::memoryRecordIn(vm.folder.read("DEFAULT.MRY"), 12), "12  14.275.00 USB");
    screen::Position p =
        screen::memoryEntryPlace(screen::DisplayMode::Operating, screen::Side::Current, 12);
    EXPECT_EQ(vm.text(p.row, p.column, 17), "12  14.275.00 USB");
  }
}

TEST_F(Commands, FreqOnAnEmptyChannelMakesItUsbAndModeOnAnEmptyChannelGivesIt14275) {
  ASSERT_EQ(vm.radio.state().memories[30].mode, 0);
  script.idleThen("{F2}").when("Src (ABM##HLVQ):", "30{Enter}").when("(KHz/MHz):", "7.1{Enter}");
  script.when("10)Quit", "{F3}", {}, 1s)
      .when("Src (ABM##Q):", "31{Enter}")
      .when("Mode (LUCFAR):", "l");
  runFor(30s);
  EXPECT_EQ(vm.radio.state().memories[30], (sim::MemoryChannel{7'100'000, 2, false}));
  EXPECT_EQ(vm.radio.state().memories[31], (sim::MemoryChannel{14'275'000, 1, false}));
  EXPECT_EQ(record("DEFAULT.MRY", 30), "30   7.100.00 USB");
  EXPECT_EQ(record("DEFAULT.MRY", 31), "31  14.275.00 LSB");
  EXPECT_EQ(entryOnScreen(31), "31  14.275.00 LSB");
}

// With a memory channel in use, the command first goes to VFO A (fn0), reads and rewrites channel
// 12, then goes back to memory (fn2). The radio must end on channel 3, where it began, not on the
// channel written.
TEST_F(Commands, ChannelWriteWhileOnAMemoryChannelLeavesItAndReturns) {
  vm.radio.panel("channel 3", 0us);
  vm.radio.panel("source m", 0us);
  script.idleThen("{F3}").when("Src (ABM##Q):", "12{Enter}").when("Mode (LUCFAR):", "c");
  runFor();
  Wire w = wire();
  ASSERT_EQ(w.size(), 4u) << ::testing::PrintToString(w);
  EXPECT_EQ(w[0], "fn0;");
  EXPECT_EQ(w[1], "mr0202;");
  EXPECT_EQ(w[2].substr(0, 6), "Mw0202");
  EXPECT_EQ(w[3], "fn2;");
  EXPECT_EQ(vm.radio.state().memories[12].mode, 3);
  EXPECT_EQ(vm.radio.state().source, sim::kMemory);
  EXPECT_EQ(vm.radio.state().channel, 3);
}

TEST_F(Commands, ChannelReadThatFailsWritesNothing) {
  std::string before = vm.folder.read("DEFAULT.MRY");
  // The radio falls silent as the frequency is entered, so the read is the first thing to go
  // unanswered. The space at the failure box restarts the program, which is why the run's ending
  // is checked directly.
  script.idleThen("{F2}")
      .when("Src (ABM##HLVQ):", "12{Enter}")
      .when("(KHz/MHz):", "14.275{Enter}", [&] { vm.radio.panel("silent on", vm.machine.now()); })
      .when("or ESC for DOS exit.", " ");
  EXPECT_EQ(vm.run(30s), harness::Ending::Restarted);
  EXPECT_EQ(wire(), (Wire{"mr0202;"}));
  EXPECT_EQ(vm.folder.read("DEFAULT.MRY"), before);
  EXPECT_EQ(vm.radio.state().memories[12].hz, 14'230'000);
}

// A reply that came but is broken fails the read as silence does, only at once: the
// memory write is built on it, so nothing may be sent or saved.
TEST_F(Commands, ABrokenChannelReplyWritesNothing) {
  std::string before = vm.folder.read("DEFAULT.MRY");
  platform::Micros injected{-1}, box{-1};
  script.everyWait([&] {
    Wire sent = vm.machine.sentCommands();
    if (injected >= 0us || sent.empty() || sent.back() != "mr0202;") return;
    injected = vm.machine.now();
    vm.radio.panel("cut 0", injected);  // the radio's own reply goes, this one instead
    vm.radio.panel(
        "garbage MR0202000142300O02"
        "00000;",
        injected);
  });
  script.idleThen("{F3}").when("Src (ABM##Q):", "12{Enter}").when("Mode (LUCFAR):", "c");
  script.when("or ESC for DOS exit.", " ", [&] { box = vm.machine.now(); });
  EXPECT_EQ(vm.run(30s), harness::Ending::Restarted) << vm.screenDump();
  ASSERT_GE(injected, 0us);
  ASSERT_GE(box, 0us);
  EXPECT_LT(box - injected, 1s);  // not after a time-out
  EXPECT_EQ(wire(), (Wire{"mr0202;"}));
  EXPECT_EQ(vm.folder.read("DEFAULT.MRY"), before);
  EXPECT_EQ(vm.radio.state().memories[12], (sim::MemoryChannel{14'230'000, 2, false}));
}

// The mode command acts on the VFO in use. Setting B's mode from A therefore takes a switch to B,
// md3 and a switch back, while A's own needs md6 alone.
TEST_F(Commands, ModeOfVfoBDependsOnTheSourceInUse) {
  script.idleThen("{F3}").when("Src (ABM##Q):", "b").when("Mode (LUCFAR):", "c");
  script.when("10)Quit", "{F3}", {}, 1s).when("Src (ABM##Q):", "a").when("Mode (LUCFAR):", "r");
  runFor();
  EXPECT_EQ(wire(1), (Wire{"fn1;", "md3;", "fn0;"}));
  EXPECT_EQ(wire(2), (Wire{"md6;"}));
  EXPECT_EQ(vm.radio.state().vfoMode, (std::array<int, 2>{6, 3}));
  EXPECT_EQ(vm.radio.state().source, sim::kVfoA);
}

TEST_F(Commands, FunctionKeyLettersStayForTheModeQuestion) {
  // F1 was given "A" by the source list: at the mode question it types A, which is AM.
  script.idleThen("{F3}").when("Src (ABM##Q):", "a").when("Mode (LUCFAR):", "{F1}");
  runFor();
  EXPECT_EQ(wire(), (Wire{"md5;"}));
  EXPECT_EQ(vm.radio.state().vfoMode[0], 5);
}

TEST_F(Commands, ReserveEntriesChangeOnlyTheReserveFile) {
  withReserve();
  std::string current = vm.folder.read("DEFAULT.MRY");
  // 06 is CW and keeps it; 18 has no mode and gets USB; 19 has no frequency and gets 14.275.
  script.idleThen("{F2}").when("Src (ABM##HLVQ):", "6r{Enter}").when("(KHz/MHz):", "7.05{Enter}");
  script.when("10)Quit", "{F2}", {}, 1s)
      .when("Src (ABM##HLVQ):", "18R")
      .when("(KHz/MHz):", "3.5{Enter}");
  script.when("10)Quit", "{F3}", {}, 1s).when("Src (ABM##Q):", "19R").when("Mode (LUCFAR):", "f");
  runFor(30s);
  EXPECT_TRUE(wire(1).empty());
  EXPECT_TRUE(wire(2).empty());
  EXPECT_TRUE(wire(3).empty());
  EXPECT_EQ(record("RESERVE.MRY", 6), "06   7.050.00 CW ");
  EXPECT_EQ(record("RESERVE.MRY", 18), "18   3.500.00 USB");
  EXPECT_EQ(record("RESERVE.MRY", 19), "19  14.275.00 FM ");
  EXPECT_EQ(vm.folder.read("DEFAULT.MRY"), current);
}

TEST_F(Commands, VbtAndSlopeSettings) {
  struct Case {
    const char* keys;
    const char* sent;
  } cases[] = {{"V10{Enter}", "vb01;"},
               {"V0{Enter}", "vb31;"},
               {"v5{Enter}", "vb16;"},
               {"V{Enter}", "vb31;"},
               {"H10{Enter}", "sh01;"},
               {"L0{Enter}", "sl31;"},
               {"L11{Enter} -1{Enter} 3{Enter}", "sl22;"}};
  for (const Case& c : cases) {
    VarnmainRun run;
    run.folder.copyFixture("installed");
    KeyScript s(run);
    std::string keys = c.keys;
    s.idleThen("{F2}").when("Src (ABM##HLVQ):", keys.substr(0, 1)).when("0 to 10:", keys.substr(1));
    run.run(20s);
    EXPECT_EQ(s.stepsDone(), s.steps()) << c.keys << run.screenDump();
    EXPECT_EQ(commandWire(run.machine.sentCommands()), (Wire{c.sent})) << c.keys;
  }
}

TEST_F(Commands, BarsFollowTheSettings) {
  script.idleThen("{F2}").when("Src (ABM##HLVQ):", "v").when("0 to 10:", "10{Enter}");
  script.when("10)Quit", "{F2}", {}, 1s)
      .when("Src (ABM##HLVQ):", "h")
      .when("0 to 10:", "10{Enter}");
  script.when("10)Quit", "{F2}", {}, 1s).when("Src (ABM##HLVQ):", "l").when("0 to 10:", "0{Enter}");
  runFor(30s);
  EXPECT_EQ(vm.radio.state().vbt, 1);
  EXPECT_EQ(vm.radio.state().slopeHigh, 1);
  EXPECT_EQ(vm.radio.state().slopeLow, 31);
  const std::string block(1, '\xDB');
  std::string full;
  for (int i = 0; i < 15; ++i) full += block;
  EXPECT_EQ(vm.text(16, 27, 15), full);  // VBT open to the full width
  std::string slope = std::string(7, ' ');
  for (int i = 0; i < 8; ++i) slope += block;
  EXPECT_EQ(vm.text(22, 27, 15), slope);  // seven columns on the right only
}

// On this radio V is no source: the command ends without the range question and sends nothing.
TEST_F(CommandsId004, VbtAndSlopeAreNotOffered) {
  script.idleThen("{F2}").when("Src (ABM##HLVQ):", "v");
  runFor();
  EXPECT_TRUE(wire().empty());
  EXPECT_FALSE(vm.shows("0 to 10:"));
  EXPECT_TRUE(vm.shows("10)Quit"));
}

}  // namespace
