// Announcements from the built varnmain on the built ts940sim: the lines reach the
// operator's program, and an announcer that dies or stops reading holds nothing up.

#include <gtest/gtest.h>

#include "harness/terminal_start.h"
#include "harness/varnmain_terminal.h"

namespace {

using namespace std::chrono_literals;
using harness::readFile;
using harness::Varnmain;

// The station: ts940sim on the link of a folder with the installed files.
using Station = harness::Session;

// In the child, before varnmain starts.
void announceWith(const std::string& command) {
  setenv("VARNEL_ANNOUNCE", command.c_str(), 1);
  setenv("VARNEL_RIGCTLD", "off", 1);
}

// Reads the file until it holds text, keeping the terminal read meanwhile.
bool waitForFile(Varnmain& vm, const std::filesystem::path& file, const std::string& text) {
  for (int i = 0; i < 200; ++i) {
    if (readFile(file).find(text) != std::string::npos) return true;
    vm.pump(50ms);
  }
  return false;
}

TEST(Announce, LinesReachTheAnnouncerAsTheRadioChanges) {
  Station st("003");
  ASSERT_TRUE(st.sim.ready()) << st.sim.stderrText();
  std::filesystem::path said = st.folder / "said.txt";
  std::string command = "cat >> '" + said.string() + "'";
  Varnmain vm(st.folder, [&] { announceWith(command); });
  ASSERT_TRUE(harness::startToStatus(vm));
  ASSERT_TRUE(waitForFile(vm, said, "VFO A\n14.250 MHz USB\n")) << readFile(said);
  st.panel("split on");
  ASSERT_TRUE(waitForFile(vm, said, "Split on\n")) << readFile(said);
  vm.type("\x1bOR");  // F3
  ASSERT_TRUE(waitForFile(vm, said,
                          "Source Mode. Src? A VFO A, B VFO B, M Memory, digits Mem Num, or Q "
                          "Quit. F1 to F3 answer the lettered ones in order\n"))
      << readFile(said);
  vm.type("Q");
  vm.type("\x1b[21~");  // F10
  EXPECT_TRUE(vm.waitForExit()) << vm.dump();
}

TEST(Announce, ADeadOrDeafAnnouncerHoldsNothingUp) {
  for (const char* command : {"exit 0", "sleep 30"}) {
    Station st("003");
    ASSERT_TRUE(st.sim.ready()) << st.sim.stderrText();
    Varnmain vm(st.folder, [&] { announceWith(command); });
    ASSERT_TRUE(harness::startToStatus(vm)) << command << "\n";
    // A turning dial: the display follows to the end however the announcer is.
    st.panel("turn a +30 10");
    EXPECT_TRUE(vm.waitFor("14.250.30 USB VA", 20s)) << command << "\n" << vm.dump();
    if (std::string(command) == "exit 0") {
      EXPECT_TRUE(vm.waitFor("Announcer stopped", 5s)) << vm.dump();
    }
    vm.type("\x1b[21~");  // F10
    EXPECT_TRUE(vm.waitForExit()) << command << "\n" << vm.dump();
  }
}

}  // namespace
