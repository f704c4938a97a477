// Copy and exchange (F5) on a whole varnmain: the writes in order, the "fn" switching
// around channel writes, and the memory files and radio afterwards.

#include <gtest/gtest.h>

#include <functional>

#include "harness/key_script.h"
#include "harness/varnmain_run.h"
#include "screen/memory_entries.h"

namespace {

using harness::commandWire;
using harness::KeyScript;
using harness::VarnmainRun;
using Wire = std::vector<std::string>;
using platform::Micros;
using namespace std::chrono_literals;

struct Copy : ::testing::Test {
  VarnmainRun vm;
  KeyScript script{vm};
  void SetUp() override { vm.folder.copyFixture("installed"); }
  void withReserve() {
    vm.folder.write("VARNMAIN.DEF", "1DEFAULT RESERVE         1712");
    vm.folder.write("RESERVE.MRY", vm.folder.read("DEFAULT.MRY"));
  }
  // Copy ("c") or exchange ("x") between two typed sources.
  // The check runs once the second question is up.
  void copy(const std::string& op, const std::string& first, const std::string& second,
            std::function<void()> asked = {}) {
    script.idleThen("{F5}").when("Choose (CXQ):", op);
    script.when(op == "c" ? "From (ABM##):" : "Src1 (ABM##):", first);
    script.when(op == "c" ? "  To (ABM##):" : "Src2 (ABM##):", second, std::move(asked));
  }
  void runFor() { EXPECT_TRUE(script.runToEnd(20s)); }
  Wire wire() { return commandWire(vm.machine.sentCommands()); }
  std::string record(const std::string& file, int n) {
    return vm.folder.read(file).substr(static_cast<std::size_t>(17 * n), 17);
  }
};

TEST_F(Copy, VfoAToVfoB) {
  copy("c", "a", "b");
  runFor();
  // VFO A (14.250.00 USB) is in use: VFO B's mode is set on VFO B, then back.
  EXPECT_EQ(wire(), (Wire{"fB00014250000;", "fn1;", "md2;", "fn0;"}));
  EXPECT_EQ(vm.radio.state().vfoHz[1], 14'250'000);
  EXPECT_EQ(vm.radio.state().vfoMode[1], 2);
  EXPECT_EQ(vm.radio.state().source, sim::kVfoA);
}

TEST_F(Copy, ChannelToVfoAInUse) {
  copy("c", "05{Enter}", "a");
  runFor();
  EXPECT_EQ(wire(), (Wire{"fA00010106000;", "md3;"}));
  EXPECT_EQ(vm.radio.state().vfoHz[0], 10'106'000);
}

TEST_F(Copy, EmptyChannelToVfoSendsModeZero) {
  copy("c", "18{Enter}", "b");
  runFor();
  EXPECT_EQ(wire(), (Wire{"fB00000000000;", "fn1;", "md0;", "fn0;"}));
}

TEST_F(Copy, VfoAToChannel12WhileOnChannel3) {
  vm.radio.panel("channel 3", 0us);
  vm.radio.panel("source m", 0us);
  copy("c", "a", "12{Enter}");
  runFor();
  Wire w = wire();
  ASSERT_EQ(w.size(), 4u) << ::testing::PrintToString(w);
  EXPECT_EQ(w[0], "fn0;");
  EXPECT_EQ(w[1], "mr0202;");
  EXPECT_EQ(w[2],
            "Mw0202000142500002"
            "00000;");
  EXPECT_EQ(w[3], "fn2;");
  EXPECT_EQ(vm.radio.state().memories[12], (sim::MemoryChannel{14'250'000, 2, false}));
  EXPECT_EQ(vm.radio.state().channel, 3);
  EXPECT_EQ(record("DEFAULT.MRY", 12), "12  14.250.00 USB");
  screen::Position p =
      screen::memoryEntryPlace(screen::DisplayMode::Operating, screen::Side::Current, 12);
  EXPECT_EQ(vm.text(p.row, p.column, 17), "12  14.250.00 USB");
}

TEST_F(Copy, VfoFrequencyTravelsWithTenHertzResolution) {
  vm.radio.panel("freq a 14275003", 0us);
  copy("c", "a", "12{Enter}");
  runFor();
  EXPECT_EQ(vm.radio.state().memories[12].hz, 14'275'000);
  EXPECT_EQ(record("DEFAULT.MRY", 12), "12  14.275.00 USB");
}

TEST_F(Copy, ToReserveEntriesOnlyTheReserveFileChanges) {
  withReserve();
  vm.radio.panel("channel 3", 0us);
  vm.radio.panel("source m", 0us);
  std::string current = vm.folder.read("DEFAULT.MRY");
  copy("c", "a", "12R");
  script.when("10)Quit", "{F5}", {}, 1s)
      .when("Choose (CXQ):", "c")
      .when("From (ABM##):", "b")
      .when("  To (ABM##):", "R{Enter}");
  runFor();
  EXPECT_EQ(commandWire(vm.machine.sentCommands(), 1), (Wire{"fn0;", "fn2;"}));
  EXPECT_TRUE(commandWire(vm.machine.sentCommands(), 2).empty());  // 00R: not even the pair
  EXPECT_EQ(record("RESERVE.MRY", 12), "12  14.250.00 USB");
  EXPECT_EQ(record("RESERVE.MRY", 0), "00   7.050.00 LSB");
  EXPECT_EQ(vm.folder.read("DEFAULT.MRY"), current);
  EXPECT_EQ(vm.radio.state().memories[12].hz, 14'230'000);
}

TEST_F(Copy, ExchangeVfosSwapsTheOldValues) {
  copy("x", "a", "b");
  runFor();
  EXPECT_EQ(wire(), (Wire{"fB00014250000;", "fn1;", "md2;", "fn0;", "fA00007050000;", "md1;"}));
  EXPECT_EQ(vm.radio.state().vfoHz, (std::array<std::int64_t, 2>{7'050'000, 14'250'000}));
  EXPECT_EQ(vm.radio.state().vfoMode, (std::array<int, 2>{1, 2}));
}

// Exchange VFO and memory: the channel is written first, then the VFO, each with its
// own switching while a memory channel is in use.
TEST_F(Copy, ExchangeVfoAndChannelWhileOnAMemoryChannel) {
  vm.radio.panel("channel 3", 0us);
  vm.radio.panel("source m", 0us);
  copy("x", "a", "12{Enter}");
  runFor();
  EXPECT_EQ(wire(), (Wire{"fn0;", "mr0202;",
                          "Mw0202"
                          "00014250000"
                          "2"
                          "00000;",
                          "fn2;", "fA00021300000;", "fn0;", "md2;", "fn2;"}));
  EXPECT_EQ(vm.radio.state().memories[12], (sim::MemoryChannel{14'250'000, 2, false}));
  EXPECT_EQ(vm.radio.state().vfoHz[0], 21'300'000);
  EXPECT_EQ(vm.radio.state().source, sim::kMemory);
  EXPECT_EQ(record("DEFAULT.MRY", 12), "12  14.250.00 USB");
}

TEST_F(Copy, ExchangeChannels) {
  copy("x", "5{Enter}", "12{Enter}");
  runFor();
  EXPECT_EQ(record("DEFAULT.MRY", 5), "05  21.300.00 USB");
  EXPECT_EQ(record("DEFAULT.MRY", 12), "12  10.106.00 CW ");
  EXPECT_EQ(vm.radio.state().memories[12], (sim::MemoryChannel{10'106'000, 3, false}));
  EXPECT_EQ(vm.radio.state().memories[5], (sim::MemoryChannel{21'300'000, 2, false}));
  Wire w = wire();
  ASSERT_EQ(w.size(), 4u) << ::testing::PrintToString(w);
  EXPECT_EQ(w[0], "mr0202;");
  EXPECT_EQ(w[2], "mr0105;");
}

TEST_F(Copy, FailedChannelReadEndsTheCommandAfterTheFileChanged) {
  script.idleThen("{F5}").when("Choose (CXQ):", "x").when("Src1 (ABM##):", "a");
  script.when("Src2 (ABM##):", "12{Enter}", [&] { vm.radio.panel("silent on", vm.machine.now()); });
  script.when("or ESC for DOS exit.", " ");
  EXPECT_EQ(vm.run(30s), harness::Ending::Restarted);
  EXPECT_EQ(wire(), (Wire{"mr0202;"}));  // the write back to VFO A is not done either
  EXPECT_EQ(record("DEFAULT.MRY", 12), "12  14.250.00 USB");
  EXPECT_EQ(vm.radio.state().memories[12].hz, 14'230'000);
  EXPECT_EQ(vm.radio.state().vfoHz[0], 14'250'000);
}

// A source with no frequency to give is refused before anything is written: three beeps,
// the reason said and shown until a key, nothing on the wire, the files and radio as they
// were. A reserve entry without a reserve file once went out as "fA0000      0;".
struct RefusedCase {
  std::string op, first, second;
  std::string garbledRecord;  // put in DEFAULT.MRY at channel 05, when not empty
  std::string message;
  bool filesScreen = false;  // asked on the memory-files screen, where row 25 holds it
};
void PrintTo(const RefusedCase& c, std::ostream* os) {
  *os << c.op << " " << c.first << " " << c.second;
}

struct CopyRefused : Copy, ::testing::WithParamInterface<RefusedCase> {};

TEST_P(CopyRefused, NothingGoesOutAndTheOperatorHearsWhy) {
  const RefusedCase& c = GetParam();
  if (!c.garbledRecord.empty()) {
    std::string file = vm.folder.read("DEFAULT.MRY");
    file.replace(17 * 5, 17, c.garbledRecord);
    vm.folder.write("DEFAULT.MRY", file);
  }
  vm.machine.setEnvironment("VARNEL_ANNOUNCE", "speak");
  const std::string file = vm.folder.read("DEFAULT.MRY");
  const sim::RadioState radioBefore = vm.radio.state();
  std::size_t beepsAsked = 0, beepsShown = 0;
  if (c.filesScreen) script.idleThen("{F9}").when("CURRENT MEMORY FILE", "", {}, 3s);
  copy(c.op, c.first, c.second, [&] { beepsAsked = vm.machine.beeps().size(); });
  bool shown = false;
  script.when(c.message, " ", [&] {
    shown = true;
    beepsShown = vm.machine.beeps().size();
  });
  script.when("10)Quit", "", [&] { EXPECT_FALSE(vm.shows(c.message)); });
  runFor();
  EXPECT_TRUE(shown);
  EXPECT_EQ(beepsShown - beepsAsked, 3u);
  const std::string reason = c.message.substr(0, c.message.find('.'));
  bool said = false;
  for (const auto& a : vm.machine.announcements())
    said = said || a.line.find(reason) != std::string::npos;
  EXPECT_TRUE(said) << reason;
  for (const std::string& command : vm.machine.sentCommands())
    EXPECT_EQ(command.find(' '), std::string::npos) << command;  // no blanks in place of digits
  EXPECT_EQ(wire(), Wire{});
  EXPECT_EQ(vm.folder.read("DEFAULT.MRY"), file);
  EXPECT_EQ(vm.radio.state().vfoHz, radioBefore.vfoHz);
  EXPECT_EQ(vm.radio.state().memories, radioBefore.memories);
}

INSTANTIATE_TEST_SUITE_P(
    Sources, CopyRefused,
    ::testing::Values(
        RefusedCase{"c", "05R", "a", "", "No reserve. Press key"},
        RefusedCase{"c", "07R", "03{Enter}", "", "No reserve. Press key"},
        RefusedCase{"c", "a", "12R", "", "No reserve. Press key"},
        RefusedCase{"x", "b", "12R", "", "No reserve. Press key"},
        RefusedCase{"c", "05{Enter}", "a", "05  1O.106.00 CW ", "No frequency. Press key"},
        RefusedCase{"x", "03{Enter}", "05{Enter}", "05  10.1 6.00 CW ", "No frequency. Press key"},
        RefusedCase{"c", "05R", "b", "", "No reserve. Press key", true}));

// A memory reply that came but is broken fails the read as silence does, only at once:
// the box, nothing written to the radio's channel, and the write back to VFO A not done.
struct CopyMalformed : Copy, ::testing::WithParamInterface<const char*> {};

TEST_P(CopyMalformed, EndsTheCommandInTheFailureBox) {
  Micros injected{-1}, box{-1};
  script.everyWait([&] {
    Wire sent = vm.machine.sentCommands();
    if (injected >= 0us || sent.empty() || sent.back() != "mr0202;") return;
    injected = vm.machine.now();
    vm.radio.panel("cut 0", injected);  // the radio's own reply goes, this one instead
    vm.radio.panel(std::string("garbage ") + GetParam(), injected);
  });
  copy("x", "a", "12{Enter}");
  script.when("or ESC for DOS exit.", " ", [&] { box = vm.machine.now(); });
  EXPECT_EQ(vm.run(30s), harness::Ending::Restarted) << vm.stopReason << vm.screenDump();
  ASSERT_GE(injected, 0us);
  ASSERT_GE(box, 0us);
  EXPECT_LT(box - injected, 1s);  // not after a time-out
  EXPECT_EQ(wire(), (Wire{"mr0202;"}));
  EXPECT_EQ(vm.radio.state().memories[12].hz, 14'230'000);
  EXPECT_EQ(vm.radio.state().vfoHz[0], 14'250'000);
}

INSTANTIATE_TEST_SUITE_P(Replies, CopyMalformed,
                         ::testing::Values("MR020200014230A002"
                                           "00000;",  // a letter among the digits
                                           "MR020300014230000"
                                           "200000;",  // the next channel's
                                           "MR0202000142300002"
                                           "000000",  // no ";" last
                                           "MX020200014230000"
                                           "200000;"));  // not "MR"

}  // namespace
