// Signals from outside while the radio transmits: the built varnmain on the built
// ts940sim. A quit signal ends it as Quit does; a crash signal still sends the radio to
// receive and gives the terminal back, then ends the process as the signal would have.

#include <sys/resource.h>

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "harness/terminal_start.h"
#include "harness/varnmain_terminal.h"

namespace {

using namespace std::chrono_literals;
using harness::Session;
using harness::Varnmain;

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif
#else
constexpr bool kSanitized = false;
#endif

// Whether a core file would land in the program's own folder, removed with it, so that
// the dump itself may be asked for and seen: not where cores go to a helper program or
// to a folder of the system's, nor under the sanitizer, which keeps none.
bool coresLandInTheFolder() {
  std::ifstream in("/proc/sys/kernel/core_pattern");
  std::string pattern((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return !kSanitized && !pattern.empty() && pattern[0] != '|' &&
         pattern.find('/') == std::string::npos;
}

void allowCoresAndDefaultCrashes() {
  if (coresLandInTheFolder()) {
    rlimit limit{};
    getrlimit(RLIMIT_CORE, &limit);
    limit.rlim_cur = limit.rlim_max;
    setrlimit(RLIMIT_CORE, &limit);
  }
  // The sanitizer's own handlers would turn a crash into a report and an exit status.
  setenv(
      "ASAN_OPTIONS",
      "handle_segv=0:handle_sigbus=0:handle_sigfpe=0:handle_sigill=0:handle_abort=0:detect_leaks=0",
      1);
}

bool coreDumpsAllowed() {
  rlimit limit{};
  return coresLandInTheFolder() && getrlimit(RLIMIT_CORE, &limit) == 0 &&
         limit.rlim_max == RLIM_INFINITY;
}

struct Arrival {
  const char* what;
  int signal;
  bool fromKeyboard;  // Ctrl-\ typed rather than kill
  bool transmitting;
};

constexpr Arrival kArrivals[] = {
    {"Ctrl-\\ at the keyboard", SIGQUIT, true, true},
    {"kill -QUIT", SIGQUIT, false, true},
    {"SIGSEGV", SIGSEGV, false, true},
    {"SIGBUS", SIGBUS, false, true},
    {"SIGFPE", SIGFPE, false, true},
    {"SIGILL", SIGILL, false, true},
    {"SIGABRT", SIGABRT, false, true},
    {"SIGSEGV while receiving", SIGSEGV, false, false},
};

TEST(Signals, WhileTransmittingTheRadioAndTheTerminalAreGivenBack) {
  for (const Arrival& a : kArrivals) {
    SCOPED_TRACE(a.what);
    Session s("003");
    ASSERT_TRUE(s.sim.ready()) << s.sim.stderrText();
    Varnmain vm(s.folder, allowCoresAndDefaultCrashes);
    ASSERT_TRUE(harness::startToStatus(vm));
    if (a.transmitting) {
      vm.press("\x1b[6~");  // PgDn
      ASSERT_TRUE(s.waitForWire("TX;", 5s, &vm)) << s.wireIn();
    }
    vm.pump(300ms);
    std::size_t before = vm.output().size();
    if (a.fromKeyboard)
      vm.press("\x1c");
    else
      vm.signal(a.signal);
    int status = 0;
    ASSERT_TRUE(vm.waitForExit(5s, &status)) << vm.dump();

    if (a.signal == SIGQUIT) {
      EXPECT_TRUE(WIFEXITED(status)) << status;
    } else {
      ASSERT_TRUE(WIFSIGNALED(status)) << status;
      EXPECT_EQ(WTERMSIG(status), a.signal);
      if (coreDumpsAllowed()) {
        EXPECT_TRUE(WCOREDUMP(status)) << "the default action dumps core";
      }
    }
    std::string wire = s.wireIn();
    if (a.transmitting) {
      EXPECT_TRUE(s.waitForWire("rx;lo;", 3s)) << wire;
      wire = s.wireIn();
      EXPECT_NE(wire.find("ai0;rx;lo;", wire.find("TX;")), std::string::npos) << wire;
    } else {
      s.waitForWire("rx;", 1s);
      EXPECT_EQ(s.wireIn().find("rx;"), std::string::npos) << "no closing commands while receiving";
    }
    // Out of the alternate screen, and the modes as they were.
    EXPECT_NE(vm.output().find("\033[?1049l", before), std::string::npos);
    termios modes = vm.modes();
    EXPECT_TRUE(modes.c_lflag & ECHO);
    EXPECT_TRUE(modes.c_lflag & ICANON);
  }
}

}  // namespace
