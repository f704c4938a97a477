// The built varnmain on the built ts940sim: a group scan and a range scan, each paused
// with Esc and left with ENTER, keeping the channel or the frequency reached.

#include <gtest/gtest.h>

#include "harness/terminal_start.h"
#include "harness/varnmain_terminal.h"

namespace {

using namespace std::chrono_literals;
using harness::kF10;
using harness::readFile;
using harness::Session;
using harness::Varnmain;

constexpr const char* kF7 = "\x1b[18~";
constexpr const char* kEsc = "\x1b";  // alone: it arrives after half a second

void writeFile(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
}

// Groups 0 to 5 then ranges 0 to 5; unlisted ones locked.
std::string scanFile(const std::string& group1, const std::string& range1) {
  std::string out;
  for (int n = 0; n < 6; ++n) out += n == 1 && !group1.empty() ? group1 : "L000001";
  for (int n = 0; n < 6; ++n) out += n == 1 && !range1.empty() ? range1 : "L000001";
  return out;
}

void startScan(Varnmain& vm, const char* choice) {
  ASSERT_TRUE(harness::startToStatus(vm));
  vm.type(kF7);
  ASSERT_TRUE(vm.waitFor("Choose (GRBMATQ):")) << vm.dump();
  vm.type(choice);
}

void quit(Varnmain& vm) {
  vm.type("Q");
  vm.pump(500ms);
  vm.type(kF10);
  ASSERT_TRUE(vm.waitForExit()) << vm.dump();
}

TEST(ScanEndToEnd, GroupPausedAndKeptOnItsChannel) {
  Session s("003");
  ASSERT_TRUE(s.sim.ready()) << s.sim.stderrText();
  // Channels 10 to 12 of the fixture, 4 s each.
  writeFile(s.folder / "scanmems.def", scanFile("U101205", ""));
  Varnmain vm(s.folder);
  startScan(vm, "G");
  ASSERT_TRUE(vm.waitFor("Memory: 11", 10s)) << vm.dump();
  vm.type(kEsc);
  ASSERT_TRUE(vm.waitFor("[Scanning paused]", 3s)) << vm.dump();
  ASSERT_TRUE(vm.waitFor("Press [ESC] to abort, [ENTER] to exit with changes")) << vm.dump();
  vm.type("\r");
  ASSERT_TRUE(vm.waitFor("Choose (GRBMATQ):")) << vm.dump();
  EXPECT_TRUE(vm.waitFor("21.040.00 CW  11", 1s)) << vm.dump();
  quit(vm);

  std::string in = s.wireIn();
  std::size_t at = in.find("fn2;mc200;");
  ASSERT_NE(at, std::string::npos) << in;
  EXPECT_NE(in.find("mc201;", at), std::string::npos) << in;
  EXPECT_EQ(in.find("mc202;", at), std::string::npos) << "stopped on channel 11\n" << in;
}

TEST(ScanEndToEnd, RangePausedAndKeptInTheCurrentChannel) {
  Session s("004");
  ASSERT_TRUE(s.sim.ready()) << s.sim.stderrText();
  // Channel 12 as the radio holds it, 14.230.00 USB; channel 13 a kilohertz above.
  std::string memories = readFile(s.folder / "DEFAULT.MRY");
  ASSERT_EQ(memories.size(), 680u);
  memories.replace(12 * 17, 34, "12  14.230.00 USB13  14.231.00 USB");
  writeFile(s.folder / "DEFAULT.MRY", memories);
  writeFile(s.folder / "scanmems.def", scanFile("", "U121399"));
  Varnmain vm(s.folder);
  startScan(vm, "R");
  ASSERT_TRUE(vm.waitFor("Scan range [12] to [13]", 10s)) << vm.dump();
  vm.pump(1s);
  vm.type(kEsc);
  ASSERT_TRUE(vm.waitFor("[Scanning paused]", 3s)) << vm.dump();
  vm.type("\r");
  ASSERT_TRUE(vm.waitFor("Choose (GRBMATQ):")) << vm.dump();
  quit(vm);

  // The last frequency text sent is the one the radio was put back to: the one reached.
  std::string in = s.wireIn();
  std::size_t last = in.rfind("fa00014230");
  ASSERT_NE(last, std::string::npos) << in;
  std::string digits = in.substr(last + 2, 11);
  EXPECT_GT(digits, "00014230000");
  std::string shown = digits.substr(3, 2) + "." + digits.substr(5, 3) + "." + digits.substr(8, 2);
  EXPECT_EQ(readFile(s.folder / "DEFAULT.MRY").substr(0, 17), "00  " + shown + " CW ");
  EXPECT_EQ(in.find("mw"), std::string::npos) << "the radio's memory is not written";
  EXPECT_EQ(in.find("MW"), std::string::npos) << "the radio's memory is not written";
}

// With no dwell the scan writes as fast as the line lets it. Once it is stopped, the
// radio must not go on taking channel selections that sat queued in the device, and the
// next command must get its replies in time.
TEST(ScanEndToEnd, ADwellOfNoTimeStopsOnTheLineAtOnce) {
  Session s("003");
  ASSERT_TRUE(s.sim.ready()) << s.sim.stderrText();
  std::string scans = "U000000";
  for (int i = 0; i < 5; ++i) scans += "L000503";
  for (int i = 0; i < 6; ++i) scans += "L080910";
  writeFile(s.folder / "scanmems.def", scans);
  Varnmain vm(s.folder);
  startScan(vm, "G");
  ASSERT_TRUE(vm.waitFor("Press [ESC] to pause scanning", 5s)) << vm.dump();
  vm.pump(3s);
  vm.type(kEsc);
  ASSERT_TRUE(vm.waitFor("[Scanning paused]", 3s)) << vm.dump();
  vm.type(kEsc);
  ASSERT_TRUE(vm.waitFor("Choose (GRBMATQ):", 3s)) << vm.dump();
  ASSERT_GT(s.wireIn().size(), 500u) << "the scan hardly ran";

  // A second for what the device held; after that the line is quiet.
  vm.pump(1s);
  std::string settled = s.wireIn();
  vm.pump(1500ms);
  std::string later = s.wireIn();
  ASSERT_GE(later.size(), settled.size());
  EXPECT_EQ(later.substr(settled.size()), "") << "commands still arriving after the stop";

  vm.type("Q");
  vm.pump(500ms);
  vm.type(harness::kF2);
  ASSERT_TRUE(vm.waitFor("Src (ABM##HLVQ):", 5s)) << vm.dump();
  vm.type("a");
  ASSERT_TRUE(vm.waitFor("(KHz/MHz):", 5s)) << vm.dump();
  vm.type("14.275\r");
  EXPECT_TRUE(s.waitForWire("fA00014275000;", 5s, &vm)) << s.wireIn().substr(settled.size());
  EXPECT_TRUE(vm.waitFor("14.275.00", 5s)) << vm.dump();
  vm.pump(3500ms);  // longer than a reply's time-out
  EXPECT_FALSE(vm.waitFor("I/O ERROR", 100ms)) << vm.dump();
  vm.type(kF10);
  EXPECT_TRUE(vm.waitForExit()) << vm.dump();
}

}  // namespace
