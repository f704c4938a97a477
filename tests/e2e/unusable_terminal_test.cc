// A terminal that cannot show the screen: varnmain says which TERM is at fault and ends
// with status 1 before it sends the radio a byte.

#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "e2e/program_run.h"
#include "e2e/varnmain_terminal.h"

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
  e2e::Session s("003");
  ASSERT_TRUE(s.sim.ready()) << s.sim.stderrText();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.term ? c.term : "unset");
    e2e::Ran ran = e2e::runToEnd(std::string(VARNEL_BIN) + "/varnmain", {},
                                 {.onTerminal = true, .inChild = [&] {
                                    if (chdir(s.folder.c_str()) != 0) _exit(126);
                                    if (c.term) setenv("TERM", c.term, 1); else unsetenv("TERM");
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

}  // namespace
