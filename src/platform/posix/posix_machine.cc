#include "platform/posix/posix_machine.h"

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "platform/posix/child_process.h"
#include "platform/posix/signal_relay.h"
#include "platform/posix/terminal.h"

namespace platform::posix {
namespace {

std::vector<std::string>& savedArguments() {
  static std::vector<std::string> arguments;
  return arguments;
}

// Without arguments from main, the kernel's copy of the command line.
std::vector<std::string> commandLine() {
  if (!savedArguments().empty()) return savedArguments();
  std::ifstream in("/proc/self/cmdline", std::ios::binary);
  std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::vector<std::string> words;
  std::size_t start = 0;
  while (start < all.size()) {
    std::size_t end = all.find('\0', start);
    if (end == std::string::npos) end = all.size();
    words.push_back(all.substr(start, end - start));
    start = end + 1;
  }
  return words;
}

Micros steadyMicros(std::chrono::steady_clock::time_point t) {
  return std::chrono::duration_cast<Micros>(t.time_since_epoch());
}

timespec toTimespec(Micros d) {
  timespec ts{};
  ts.tv_sec = static_cast<time_t>(d.count() / 1000000);
  ts.tv_nsec = static_cast<long>(d.count() % 1000000) * 1000;
  return ts;
}

}  // namespace

PosixMachine::PosixMachine() : PosixMachine(Options{}) {}

PosixMachine::PosixMachine(Options options) : Machine(options.folder) {
  if (Status log = recorder_.openFromEnvironment(); !log) throw std::runtime_error(log.message);
  if (recorder_.active()) serial_.setRecorder(&recorder_);
  signals::install();
  if (options.terminal) {
    terminal_ = std::make_unique<Terminal>();
    signals::installResize();  // after curses, whose own handler it passes the signal to
  }
}

PosixMachine::~PosixMachine() { restoreEverything(); }

void PosixMachine::setArguments(int argc, char** argv) {
  savedArguments().assign(argv, argv + argc);
}

Micros PosixMachine::now() { return steadyMicros(std::chrono::steady_clock::now()); }

LocalTime PosixMachine::localTime() {
  std::time_t t = std::time(nullptr);
  std::tm tm{};
  localtime_r(&t, &tm);
  return LocalTime{tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
}

bool PosixMachine::takeTerminalInput() {
  if (terminal_) {
    while (auto code = terminal_->readKey()) decoder_.feed(*code, now());
    sayTerminalSize();
  }
  if (!ready_) ready_ = decoder_.next(now());
  return ready_.has_value();
}

void PosixMachine::handleSignals() {
  if (signals::drain().resize && terminal_) {
    terminal_->checkSize();
    sayTerminalSize();
  }
}

void PosixMachine::sayTerminalSize() {
  if (!terminal_ || terminal_->tooSmall() == saidTooSmall_) return;
  saidTooSmall_ = terminal_->tooSmall();
  if (announcer_)
    announcer_->say(saidTooSmall_ ? Terminal::kTooSmall : "The terminal is large enough again",
                    Urgency::kMessage);
}

void PosixMachine::waitForInput(Micros deadline) {
  recorder_.writeIfDue();  // the program has nothing else to do now
  render();
  handleSignals();
  if (takeTerminalInput() || terminationRequested()) return;

  Micros until = deadline;
  if (auto escDue = decoder_.deadline(); escDue && *escDue < until) until = *escDue;

  std::vector<pollfd> fds;
  if (terminal_ && terminal_->active()) fds.push_back({terminal_->inputFd(), POLLIN, 0});
  // Only new bytes wake a wait: callers check the buffer themselves, and a pause with a
  // reply in the buffer must still pause. Bytes that came since the caller last looked are
  // new even when this fill is what takes them in. A full buffer is not polled, or it
  // would spin.
  std::size_t seen = serial_.buffered();
  bool wasGone = serial_.hungUp();
  std::size_t held = serial_.waiting();
  if (held > seen || serial_.hungUp() != wasGone) return;  // a device gone is news too
  short serialEvents = held < SerialPort::kBufferSize ? POLLIN : 0;
  // Output waiting: the wait ends when the pace lets more go or the port takes more, or
  // when the port gives it up.
  if (serial_.flush() > 0) {
    if (auto paced = serial_.pacedUntil())
      until = std::min(until, steadyMicros(*paced));
    else
      serialEvents |= POLLOUT;
    until = std::min(until, steadyMicros(serial_.giveUpAt()));
  }
  if (serial_.pollFd() >= 0 && serialEvents != 0)
    fds.push_back({serial_.pollFd(), serialEvents, 0});
  if (signals::wakeFd() >= 0) fds.push_back({signals::wakeFd(), POLLIN, 0});
  network_.addPollFds(fds);
  for (const WatchedDescriptor& w : watched_)
    if (w.fd >= 0)
      fds.push_back({w.fd, static_cast<short>(POLLIN | (w.forWriting ? POLLOUT : 0)), 0});

  Micros left = until == kForever ? kForever : until - now();
  if (left < Micros(0)) left = Micros(0);
  timespec ts = toTimespec(left);
  ::ppoll(fds.data(), fds.size(), left == kForever ? nullptr : &ts, nullptr);
  network_.noteReady(fds);
  network_.flushAll();
  serial_.flush();
  handleSignals();
  render();  // a resize asks for everything again
}

void PosixMachine::render() {
  if (!terminal_) return;
  if (fullScreenInUse())
    terminal_->render(fullScreen());
  else
    terminal_->render(video());
}

ScreenSize PosixMachine::terminalSize() { return terminal_ ? terminal_->size() : ScreenSize{}; }

std::optional<KeyEvent> PosixMachine::pollKey() {
  takeTerminalInput();
  std::optional<KeyEvent> key = ready_;
  ready_.reset();
  // A key silences speech, as a screen reader's does: what the operator has moved past is
  // no longer worth hearing, and waiting speech would make the next question late.
  if (key && announcer_ == &speech_) speech_.hush();
  return key;
}

bool PosixMachine::terminationRequested() { return signals::terminationRequested(); }

Status PosixMachine::openSerial(int portDigit) {
  device_ = SerialPort::devicePath(portDigit);
  Status status = serial_.open(device_);
  signals::setCrashPort(serial_.pollFd());
  return status;
}

void PosixMachine::closeSerial() {
  signals::setCrashPort(-1);
  serial_.close();
  recorder_.writeNow();
}

// Seen when the line is read or written; every wait reads it, and ends when it goes.
bool PosixMachine::serialGone() { return serial_.isOpen() && serial_.hungUp(); }

void PosixMachine::setCrashFarewell(std::string_view bytes) { signals::setCrashFarewell(bytes); }

std::optional<std::string> PosixMachine::environment(const std::string& name) {
  const char* value = std::getenv(name.c_str());
  if (!value) return std::nullopt;
  return std::string(value);
}

Status PosixMachine::startAnnouncer(const std::string& command) {
  const bool speech = command == SpeechDispatcherLink::kCommand;
  Status started = speech ? speech_.open() : announcerPipe_.start(command);
  announcer_ =
      started ? (speech ? static_cast<AnnouncerOutput*>(&speech_) : &announcerPipe_) : nullptr;
  return started;
}

void PosixMachine::beep() {
  if (terminal_) terminal_->beep();
}

std::string PosixMachine::locateInstaller() { return posix::locateInstaller(); }

std::string PosixMachine::locateShell(std::string_view configuredName) {
  return posix::locateShell(configuredName);
}

ChildResult PosixMachine::runChild(const std::string& program,
                                   const std::vector<std::string>& args) {
  recorder_.writeNow();  // the child may log to the same file
  if (terminal_) terminal_->suspend();
  std::fflush(nullptr);
  ChildResult result = runProgram(program, args);
  if (terminal_) terminal_->resume();
  return result;
}

void PosixMachine::restoreEverything() {
  if (terminal_) terminal_->stop();
  signals::setCrashPort(-1);
  serial_.close();
  network_.closeAll();
  recorder_.writeNow();
}

void PosixMachine::endProcess(int status) {
  restoreEverything();
  std::exit(status);
}

void PosixMachine::restartProcess() {
  restoreEverything();
  std::vector<std::string> words = commandLine();
  if (words.empty()) words.push_back("varnmain");
  std::vector<char*> argv;
  for (auto& w : words) argv.push_back(w.data());
  argv.push_back(nullptr);
  std::fflush(nullptr);
  execv("/proc/self/exe", argv.data());
  std::fprintf(stderr, "%s: cannot start afresh: %s\n", words[0].c_str(), std::strerror(errno));
  std::_Exit(1);
}

}  // namespace platform::posix
