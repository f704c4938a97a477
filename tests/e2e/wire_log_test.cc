// The programs' own wire log ($VARNEL_WIRE_LOG) beside ts940sim's: the same bytes both
// ways in the same form; a log that cannot be written stops the program before it starts.

#include <gtest/gtest.h>

#include <regex>
#include <sstream>

#include "harness/program_run.h"
#include "harness/terminal_start.h"
#include "harness/varnmain_terminal.h"

namespace {

using namespace std::chrono_literals;
using harness::Session;
using harness::Varnmain;

// The bytes of one direction of a log, as escaped text, in order.
std::string bytesOf(const std::string& log, const std::string& direction, int* lines = nullptr) {
  // Group 1 is the direction, with "in" padded to the width of "out"; group 2 is the escaped
  // bytes.
  const std::regex line(R"(^ *\d+\.\d{6} (in |out) (.*)$)");
  std::string bytes, text;
  std::istringstream in(log);
  int count = 0;
  while (std::getline(in, text)) {
    std::smatch m;
    EXPECT_TRUE(std::regex_match(text, m, line)) << "not a log line: " << text;
    // A line that doesn't match leaves m empty, so it fails the test above but adds no bytes here.
    std::string named = m.size() == 3 ? m[1].str() : "";
    if (named.ends_with(' ')) named.pop_back();
    if (named == direction) {
      bytes += m[2].str();
      ++count;
    }
  }
  if (lines) *lines = count;
  return bytes;
}

TEST(WireLog, RecordsWhatTheRadioSawInTheSimulatorsForm) {
  Session s("003");
  ASSERT_TRUE(s.sim.ready()) << s.sim.stderrText();
  const std::string ours = (s.folder / "varnmain-wire.log").string();
  {
    Varnmain vm(s.folder, [&] { setenv("VARNEL_WIRE_LOG", ours.c_str(), 1); });
    ASSERT_TRUE(harness::startToStatus(vm));
    vm.type(harness::kF10);
    ASSERT_TRUE(vm.waitForExit()) << vm.dump();
  }
  // The simulator takes commands in at the line's pace, so its log can still be growing after
  // varnmain has ended; comparing sooner could find it short.
  ASSERT_TRUE(s.waitForWire("ai0;rx;lo;", 5s)) << s.wireIn();
  const std::string theirs = harness::readFile(s.folder / "wire.log");
  const std::string mine = harness::readFile(ours);
  int sent = 0;
  // In both logs "in" means towards the radio, so the directions compare without swapping. The
  // bytes are joined first, so it doesn't matter where either log breaks its lines.
  EXPECT_EQ(bytesOf(mine, "in", &sent), bytesOf(theirs, "in"));
  // Keeps two empty logs from passing as equal.
  EXPECT_GT(sent, 10);
  const std::string received = bytesOf(mine, "out");
  EXPECT_EQ(received.rfind("ID003;", 0), 0u) << received;
  // rfind with position 0 matches only at the start. The simulator may have sent replies that
  // varnmain no longer read before it closed, so varnmain's bytes need only be the beginning of
  // the simulator's.
  EXPECT_EQ(bytesOf(theirs, "out").rfind(received, 0), 0u) << "ours:\n"
                                                           << mine << "\ntheirs:\n"
                                                           << theirs;
  EXPECT_TRUE(bytesOf(mine, "in").ends_with("ai0;rx;lo;")) << mine;
}

TEST(WireLog, ALogThatCannotBeWrittenIsSaidBeforeTheTerminalIsTouched) {
  for (const char* program : {"varnmain", "varninst"}) {
    SCOPED_TRACE(program);
    harness::Ran ran =
        harness::runToEnd(harness::binary(program), {},
                          {.onTerminal = true, .inChild = [] {
                             // A usable TERM, so that the log is the only thing left to refuse.
                             setenv("TERM", "xterm-256color", 1);
                             setenv("VARNEL_WIRE_LOG", "/nonexistent-folder/wire.log", 1);
                           }});
    EXPECT_TRUE(ran.exited(1)) << ran.status;
    EXPECT_EQ(ran.out, "");
    // Compared whole, so a second message or a different reason fails too.
    EXPECT_EQ(ran.err, std::string(program) +
                           ": VARNEL_WIRE_LOG: cannot write /nonexistent-folder/wire.log: No such "
                           "file or directory\n");
  }
}

}  // namespace
