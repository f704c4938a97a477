// Terminals of other kinds: one that cannot show the screen is refused, naming TERM,
// before the radio hears a byte; one without colours still shows the highlights.

#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "harness/program_run.h"
#include "harness/terminal_start.h"
#include "harness/varnmain_terminal.h"

namespace {

using namespace std::chrono_literals;

TEST(UnusableTerminal, IsRefusedNamingTermBeforeTheRadioIsTouched) {
  struct Case {
    const char* term;  // nullptr: unset
    const char* says;
  };
  const Case cases[] = {
      {"dumb", "TERM=dumb"},
      {"no-such-terminal", "TERM=no-such-terminal"},
      {nullptr, "TERM"},
  };
  harness::Session s("003");
  ASSERT_TRUE(s.sim.ready()) << s.sim.stderrText();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.term ? c.term : "unset");
    harness::Ran ran = harness::runToEnd(std::string(VARNEL_BIN) + "/varnmain", {},
                                         {.onTerminal = true, .inChild = [&] {
                                            if (chdir(s.folder.c_str()) != 0) _exit(126);
                                            if (c.term)
                                              setenv("TERM", c.term, 1);
                                            else
                                              unsetenv("TERM");
                                            setenv("VARNEL_COM1", (s.folder / "ts940").c_str(), 1);
                                            setenv("VARNEL_RIGCTLD", "off", 1);
                                          }});
    EXPECT_TRUE(ran.exited(1)) << ran.status << " " << ran.err;
    EXPECT_NE(ran.err.find(std::string("varnmain: ") + c.says), std::string::npos) << ran.err;
    EXPECT_EQ(ran.out, "") << "something reached the terminal";
  }
  usleep(300000);  // what a program sent has reached the log by now
  EXPECT_EQ(s.wireIn(), "") << "the radio was touched";
}

// How a cell looks on a terminal without colours.
std::string looks(const VTermScreenCell& cell) {
  std::string s;
  if (cell.attrs.reverse) s += "reverse ";
  if (cell.attrs.bold) s += "bold ";
  if (cell.attrs.underline) s += "underline ";
  return s.empty() ? "plain" : s;
}

TEST(TerminalWithoutColours, TheHighlightsStandOut) {
  harness::Session s("003");
  ASSERT_TRUE(s.sim.ready()) << s.sim.stderrText();
  harness::Varnmain vm(s.folder, [] { setenv("TERM", "vt100", 1); });
  ASSERT_TRUE(harness::startToStatus(vm));
  vm.pump(300ms);
  // The fixture's white on blue with reverse-video highlights: receiving, the receive
  // panel is highlighted and the transmit panel not; memory channel 00 is the current one.
  ASSERT_EQ(vm.row(2).substr(7, 7), "RECEIVE") << vm.dump();
  ASSERT_EQ(vm.row(6).substr(7, 8), "TRANSMIT") << vm.dump();
  EXPECT_NE(looks(vm.cell(2, 8)), looks(vm.cell(6, 8))) << "RECEIVE against TRANSMIT";
  ASSERT_EQ(vm.row(4).substr(44, 2), "00") << vm.dump();
  EXPECT_NE(looks(vm.cell(4, 45)), looks(vm.cell(5, 45))) << "channel 00 against channel 01";
}

}  // namespace
