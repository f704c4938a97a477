// Select (F1) on a whole varnmain: what goes on the wire for each answer, with the
// banked and the plain channel form, and what the radio does with it.

#include <gtest/gtest.h>

#include "harness/key_script.h"
#include "harness/varnmain_run.h"
#include "screen/memory_entries.h"

namespace {

using harness::commandWire;
using harness::KeyScript;
using harness::VarnmainRun;
using Wire = std::vector<std::string>;
using namespace std::chrono_literals;

struct Answer {
  std::string keys;
  std::vector<std::string> panel;  // front-panel lines before the start
  Wire id003, id004;
};

TEST(Select, WireForEachAnswer) {
  const Answer answers[] = {
      {"a", {"source b"}, {"fn0;"}, {"fn0;"}},
      {"b", {}, {"fn1;"}, {"fn1;"}},
      {"s", {}, {"sp1;"}, {"sp1;"}},
      {"s", {"split on"}, {"sp0;"}, {"sp0;"}},
      {"s", {"channel 3", "source m"}, {}, {}},  // no split on a memory channel
      {"t", {}, {"AT1;"}, {"AT1;"}},
      {"q", {}, {}, {}},
      {"{Enter}", {}, {}, {}},
      {"7{Enter}", {}, {"mc107;", "fn2;"}, {"mc007;", "fn2;"}},
      {"12{Enter}", {}, {"mc202;", "fn2;"}, {"mc012;", "fn2;"}},
      {"39{Enter}", {}, {"mc409;", "fn2;"}, {"mc039;", "fn2;"}},
      {"005", {}, {"mc105;", "fn2;"}, {"mc005;", "fn2;"}},  // three digits: its value's two
      {"5r{Enter}", {}, {}, {}},          // a reserve entry: nothing for the radio
      {"40{Enter} {Enter}", {}, {}, {}},  // out of range, then left empty
  };
  for (const Answer& a : answers) {
    for (auto identity : {sim::Identity::id003, sim::Identity::id004}) {
      SCOPED_TRACE(a.keys + (identity == sim::Identity::id003 ? " ID003" : " ID004"));
      VarnmainRun vm(identity);
      vm.folder.copyFixture("installed");
      for (const std::string& line : a.panel) ASSERT_EQ(vm.radio.panel(line, 0us), "");
      KeyScript script(vm);
      script.idleThen("{F1}").when("Source (ABM##STQ):", a.keys);
      ASSERT_TRUE(script.runToEnd(20s));
      EXPECT_EQ(commandWire(vm.machine.sentCommands()),
                identity == sim::Identity::id003 ? a.id003 : a.id004);
    }
  }
}

TEST(Select, MemoryChannelIsSelectedAndHighlighted) {
  VarnmainRun vm;
  vm.folder.copyFixture("installed");
  KeyScript script(vm);
  platform::Cell before{}, during{};
  screen::Position p12 =
      screen::memoryEntryPlace(screen::DisplayMode::Operating, screen::Side::Current, 12);
  script.idleThen("{F1}", [&] { before = vm.cell(p12.row, p12.column); });
  script.when("Source (ABM##STQ):", "12{Enter}");
  script.then("10)Quit", [&] { during = vm.cell(p12.row, p12.column); });
  ASSERT_TRUE(script.runToEnd(20s));
  EXPECT_EQ(vm.radio.state().source, sim::kMemory);
  EXPECT_EQ(vm.radio.state().channel, 12);
  EXPECT_NE(during.attr, before.attr);  // the highlight moved to channel 12
  EXPECT_EQ(vm.cell(p12.row, p12.column).attr, during.attr);
}

TEST(Select, MemoryLetterSelectsTheChannelTheRadioReported) {
  VarnmainRun vm(sim::Identity::id004);
  vm.folder.copyFixture("installed");
  vm.radio.panel("channel 17", 0us);
  KeyScript script(vm);
  script.idleThen("{F1}").when("Source (ABM##STQ):", "m{Enter}");
  ASSERT_TRUE(script.runToEnd(20s));
  EXPECT_EQ(commandWire(vm.machine.sentCommands()), (Wire{"mc017;", "fn2;"}));
  EXPECT_EQ(vm.radio.state().source, sim::kMemory);
}

}  // namespace
