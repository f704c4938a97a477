#pragma once
// Signals, turned into something a wait can see. Termination signals are only recorded:
// the program ends itself through its own quit path. Every signal writes a byte to a
// pipe so that a poll wakes. A crash first writes the radio's farewell to its port and gives
// the terminal back, then dies as it would have (the default action, core dump included).

#include <string_view>

namespace platform::posix::signals {

// SIGTERM, SIGHUP, SIGINT, SIGQUIT recorded; SIGPIPE ignored; crash handlers set. Once per process.
void install();
// SIGWINCH recorded too, passing the signal on to the handler set before (curses').
void installResize();

// The read end of the wake-up pipe, for poll.
int wakeFd();

struct Arrived {
  bool termination = false;
  bool resize = false;
};
// Empties the pipe and says what arrived since the last call.
Arrived drain();
bool terminationRequested();

// Run on a crash, from the signal handler: must be async-signal-safe.
void setCrashRestore(void (*restore)());
// The radio's port (-1: none) and what a crash writes to it with write(2) alone; empty
// for nothing. At most 64 bytes.
void setCrashPort(int fd);
void setCrashFarewell(std::string_view bytes);

}  // namespace platform::posix::signals
