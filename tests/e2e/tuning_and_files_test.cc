// The built varnmain in a pseudo-terminal, read by libvterm, on the built ts940sim:
// keyboard tuning up and back with Home, and a memory file saved and opened again.

#include <gtest/gtest.h>

#include "harness/terminal_start.h"
#include "harness/varnmain_terminal.h"

namespace {

using namespace std::chrono_literals;
using harness::kDown;
using harness::kF10;
using harness::kF6;
using harness::kHome;
using harness::kUp;
using harness::readFile;
using harness::Session;
using harness::Varnmain;

TEST(TuningAndFiles, TuneUpThenHomePutsTheFrequencyBack) {
  Session s("003");
  ASSERT_TRUE(s.sim.ready()) << s.sim.stderrText();
  Varnmain vm(s.folder);
  ASSERT_TRUE(harness::startToStatus(vm));
  // Each key waits until the radio has seen what the one before it did, so a loaded
  // machine cannot reorder the operator's intent.
  vm.type(kUp);
  ASSERT_TRUE(s.waitForWire("FA00014250002;", 10s, &vm)) << s.wireIn();
  vm.type(kDown);  // pauses: the frequency texts stop
  std::string before;
  for (int i = 0; i < 100 && before != s.wireIn(); ++i) {
    before = s.wireIn();
    vm.pump(400ms);
  }
  vm.type(kHome);  // ends, puts 14.250.00 back
  // Then the main loop is back: auto-information on and the status handled.
  ASSERT_TRUE(s.waitForWire("FA00014250000;if;ai1;fa;fb;mr0100;vb;sh;sl;", 10s, &vm)) << s.wireIn();
  vm.pump(300ms);
  ASSERT_TRUE(vm.waitFor("TR 14.250.00 USB VA")) << vm.dump();
  vm.type(kF10);
  ASSERT_TRUE(vm.waitForExit()) << vm.dump();
  std::string in = s.wireIn();
  std::size_t first = in.find("FA00014250001;");
  ASSERT_NE(first, std::string::npos) << in;
  std::size_t back = in.find("FA00014250000;if;", first);
  EXPECT_NE(back, std::string::npos) << in;
}

TEST(TuningAndFiles, SaveAsThenOpenTheSavedFile) {
  Session s("004");
  ASSERT_TRUE(s.sim.ready()) << s.sim.stderrText();
  Varnmain vm(s.folder);
  ASSERT_TRUE(harness::startToStatus(vm));
  vm.type(kF6);
  ASSERT_TRUE(vm.waitFor("Choose (LORXSNCQ):")) << vm.dump();
  vm.type("S");
  ASSERT_TRUE(vm.waitFor("Name:")) << vm.dump();
  vm.type("SAVED\r");
  vm.type("O");
  vm.type("SAVED\r");
  vm.pump(1s);
  vm.type("Q");
  ASSERT_TRUE(vm.waitFor("SAVED.MRY")) << vm.dump();
  // Open is held while the line takes the 40 memory writes; the main loop is back once
  // auto-information goes on after the last of them.
  auto writesAndBack = [&] {
    std::string in = s.wireIn();
    std::size_t last = in.rfind("MW00");
    return last != std::string::npos && in.find("ai1;", last) != std::string::npos;
  };
  for (int i = 0; i < 200 && !writesAndBack(); ++i) vm.pump(50ms);
  ASSERT_TRUE(writesAndBack()) << s.wireIn();
  vm.type(kF10);
  ASSERT_TRUE(vm.waitForExit()) << vm.dump();
  EXPECT_EQ(readFile(s.folder / "SAVED.MRY"), readFile(s.folder / "DEFAULT.MRY"));
  EXPECT_EQ(readFile(s.folder / "VARNMAIN.DEF").substr(1, 8), "SAVED   ");
  // The radio takes the 40 memory writes at the line's pace, the closing commands last.
  ASSERT_TRUE(s.waitForWire("ai0;rx;lo;", 10s)) << s.wireIn();
  std::string in = s.wireIn();
  std::size_t writes = 0;
  for (std::size_t at = in.find("MW00"); at != std::string::npos; at = in.find("MW00", at + 1))
    ++writes;
  EXPECT_EQ(writes, 40u) << in;
}

}  // namespace
