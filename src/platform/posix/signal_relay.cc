/*
 * Handlers set a flag and then write a byte to a non-blocking pipe; the main loop polls wakeFd()
 * and calls drain() to learn what the flags say. Crash handling bypasses that loop and works from
 * the port, farewell and restore function registered beforehand.
 */
#include "platform/posix/signal_relay.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>

namespace platform::posix::signals {
namespace {

int pipeFds[2] = {-1, -1};
volatile std::sig_atomic_t terminated = 0;
volatile std::sig_atomic_t resized = 0;
void (*crashRestore)() = nullptr;
// What a crash writes to the radio's port, set and read without locks: the length is
// zeroed before the bytes change and set after.
volatile std::sig_atomic_t crashPort = -1;
char farewell[64];
volatile std::sig_atomic_t farewellLength = 0;
struct sigaction previousResize {};

constexpr int kTermination[] = {SIGTERM, SIGHUP, SIGINT, SIGQUIT};
constexpr int kCrash[] = {SIGSEGV, SIGABRT, SIGFPE, SIGBUS, SIGILL};
struct sigaction previousCrash[sizeof kCrash / sizeof kCrash[0]];

void wake() {
  // A handler can run between a failed call and the interrupted code's look at errno, so the value
  // is put back.
  int saved = errno;
  char byte = 1;
  if (pipeFds[1] >= 0) {
    ssize_t ignored = ::write(pipeFds[1], &byte, 1);  // a full pipe already wakes
    (void)ignored;
  }
  errno = saved;
}

void onTermination(int) {
  terminated = 1;
  wake();
}

void onResize(int sig, siginfo_t* info, void* context) {
  resized = 1;
  // SA_SIGINFO tells which of the two handler forms was stored; calling the wrong one would pass
  // the wrong arguments.
  if (previousResize.sa_flags & SA_SIGINFO) {
    if (previousResize.sa_sigaction) previousResize.sa_sigaction(sig, info, context);
  } else if (previousResize.sa_handler != SIG_DFL && previousResize.sa_handler != SIG_IGN &&
             previousResize.sa_handler) {
    previousResize.sa_handler(sig);
  }
  wake();
}

void sayFarewell() {
  int fd = crashPort;
  std::size_t length = static_cast<std::size_t>(farewellLength);
  if (fd < 0 || length == 0) return;
  // A non-blocking port takes these few bytes at once, or never will.
  ssize_t ignored = ::write(fd, farewell, length);
  (void)ignored;
}

void onCrash(int sig) {
  sayFarewell();  // the radio first: a transmitter left keyed is the worse harm
  if (crashRestore) crashRestore();
  for (std::size_t i = 0; i < sizeof kCrash / sizeof kCrash[0]; ++i) {
    // Puts back the earlier action for this signal alone; without it the raise below would enter
    // onCrash again.
    if (kCrash[i] == sig) sigaction(sig, &previousCrash[i], nullptr);
  }
  raise(sig);  // SA_NODEFER: delivered now, to the handler that was there before
}

void makePipe() {
  // Both install functions come here, and the second must keep the pipe a caller may already be
  // polling.
  if (pipeFds[0] >= 0) return;
  if (pipe2(pipeFds, O_CLOEXEC | O_NONBLOCK) != 0) pipeFds[0] = pipeFds[1] = -1;
}

}  // namespace

void install() {
  static bool done = false;
  if (done) return;
  done = true;
  makePipe();
  struct sigaction sa {};
  sigemptyset(&sa.sa_mask);
  sa.sa_handler = onTermination;
  for (int sig : kTermination) sigaction(sig, &sa, nullptr);

  struct sigaction ignore {};
  sigemptyset(&ignore.sa_mask);
  ignore.sa_handler = SIG_IGN;
  sigaction(SIGPIPE, &ignore, nullptr);

  struct sigaction crash {};
  sigemptyset(&crash.sa_mask);
  crash.sa_handler = onCrash;
  crash.sa_flags = SA_NODEFER;
  for (std::size_t i = 0; i < sizeof kCrash / sizeof kCrash[0]; ++i) {
    sigaction(kCrash[i], &crash, &previousCrash[i]);
  }
}

void installResize() {
  static bool done = false;
  if (done) return;
  done = true;
  makePipe();
  struct sigaction sa {};
  sigemptyset(&sa.sa_mask);
  sa.sa_sigaction = onResize;
  sa.sa_flags = SA_SIGINFO | SA_RESTART;
  sigaction(SIGWINCH, &sa, &previousResize);
  // Forwarding to onResize itself would recurse without end, so such a predecessor is dropped.
  if (previousResize.sa_sigaction == onResize) previousResize = {};
}

int wakeFd() { return pipeFds[0]; }

Arrived drain() {
  char buf[64];
  // The pipe is emptied before the flags are read: a signal landing between the two is reported
  // now, and its byte costs only a spare wake-up.
  while (pipeFds[0] >= 0 && ::read(pipeFds[0], buf, sizeof buf) > 0) {
  }
  Arrived arrived;
  // This flag is not cleared, so once termination is requested each later call reports it again.
  arrived.termination = terminated != 0;
  arrived.resize = resized != 0;
  resized = 0;
  return arrived;
}

bool terminationRequested() { return terminated != 0; }

void setCrashRestore(void (*restore)()) { crashRestore = restore; }

void setCrashPort(int fd) { crashPort = fd; }

void setCrashFarewell(std::string_view bytes) {
  farewellLength = 0;
  // Longer text is cut: of 70 bytes the first 64 are kept.
  std::size_t n = std::min(bytes.size(), sizeof farewell);
  std::memcpy(farewell, bytes.data(), n);
  farewellLength = static_cast<std::sig_atomic_t>(n);
}

}  // namespace platform::posix::signals
