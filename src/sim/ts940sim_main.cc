// ts940sim: a TS-940S on a pseudo-terminal, for trying the programs without a radio and
// for the end-to-end tests. See ts940sim(1).

#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "platform/command_line.h"
#include "platform/line_peer.h"
#include "sim/input_pacer.h"
#include "sim/line_pacer.h"
#include "sim/pty_link.h"
#include "sim/ts940.h"
#include "sim/wire_log.h"

namespace {

using platform::Micros;

// A signal handler may do little more than set a volatile sig_atomic_t; run reads it at the top of
// its loop.
volatile sig_atomic_t gStop = 0;
void onSignal(int) { gStop = 1; }

struct Options {
  std::string link;
  sim::Identity identity = sim::Identity::id003;
  bool instant = false;
  std::string log;
  std::string panel;
};

constexpr platform::ProgramUsage kUsage{
    "ts940sim", "ts940sim --link PATH [--id 003|004|001] [--instant] [--log FILE] [--panel PATH]",
    "A simulated Kenwood TS-940S on a pseudo-terminal, for trying varnmain, varninst or\n"
    "any other program that speaks to the radio without a radio.\n"
    "\n"
    "  --link PATH    make PATH a symbolic link to the pseudo-terminal (required)\n"
    "  --id DIGITS    the answer to \"id;\": 003 (default), 004 or 001\n"
    "  --instant      replies leave at once instead of at 4800 baud\n"
    "  --log FILE     record every chunk of bytes in both directions with its time\n"
    "  --panel PATH   a named pipe for front-panel lines such as 'turn a +200 10'\n"
    "  --help         this text\n"
    "  --version      the version\n"
    "\n"
    "Panel lines are read from standard input as well when it is not a terminal.\n"
    "See ts940sim(1) for the panel lines.\n"};

std::optional<Options> parseOptions(int argc, char** argv) {
  Options o;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    auto value = [&]() -> std::optional<std::string> {
      if (i + 1 >= argc) return std::nullopt;
      return std::string(argv[++i]);
    };
    std::optional<std::string> v;
    if (a == "--instant") {
      o.instant = true;
      continue;
    }
    if (a != "--link" && a != "--id" && a != "--log" && a != "--panel") return std::nullopt;
    if (!(v = value())) return std::nullopt;
    if (a == "--link") o.link = *v;
    if (a == "--log") o.log = *v;
    if (a == "--panel") o.panel = *v;
    if (a == "--id") {
      if (*v == "003")
        o.identity = sim::Identity::id003;
      else if (*v == "004")
        o.identity = sim::Identity::id004;
      else if (*v == "001")
        o.identity = sim::Identity::id001;
      else
        return std::nullopt;
    }
  }
  if (o.link.empty()) return std::nullopt;
  return o;
}

// Panel lines arriving in pieces from one descriptor.
struct LineSource {
  int fd = -1;
  std::string partial;
};

class Simulator {
 public:
  Simulator(const Options& o)
      : options_(o),
        radio_(o.identity),
        pacer_(o.instant ? Micros(0) : platform::kCharacterTime),
        start_(std::chrono::steady_clock::now()) {
    radio_.setCharacterTime(o.instant ? Micros(0) : platform::kCharacterTime);
  }

  int run();

 private:
  Micros now() const {
    return std::chrono::duration_cast<Micros>(std::chrono::steady_clock::now() - start_);
  }
  // Logged as it begins to leave, with that time.
  void send(const std::string& bytes, Micros at) {
    if (bytes.empty()) return;
    log_.record(pacer_.send(bytes, at), "out", bytes);
  }
  void writeDue(Micros at);
  std::size_t inputWaiting() const;
  void takeInputIfDue(Micros at);
  // false at end of input
  bool readPanel(LineSource& source);
  void panelLine(const std::string& line);
  // The log, the line and the panel pipe; false, with the reason told, when one fails.
  bool openLines();
  // When the loop must wake whatever comes in: a due lot, event or write.
  Micros nextWake() const;
  // One wait for the line, the panel pipe and standard input, and what came.
  void waitAndServe(const sigset_t& unblocked);
  void serveReady(const std::vector<pollfd>& fds);

  Options options_;
  sim::Ts940 radio_;
  sim::LinePacer pacer_;
  // Commands are taken no faster than the line carries them, --instant or not, so that a
  // program that writes faster is held by its own port.
  sim::InputPacer input_{platform::kCharacterTime};
  std::optional<Micros> inputDue_;  // when the lot on its way has come in
  sim::WireLog log_;
  sim::PtyLink link_;
  sim::PanelPipe pipe_;
  std::string unwritten_;  // left over when the pseudo-terminal was full
  LineSource pipeSource_{-1, {}};
  LineSource stdinSource_{-1, {}};
  std::chrono::steady_clock::time_point start_;
};

// New bytes go behind those left over, and a partial write removes just what was taken, so the
// order on the line holds when the pseudo-terminal is full.
void Simulator::writeDue(Micros at) {
  unwritten_ += pacer_.due(at);
  while (!unwritten_.empty()) {
    ssize_t n = write(link_.master, unwritten_.data(), unwritten_.size());
    if (n <= 0) break;  // full (EAGAIN): try again when it drains
    unwritten_.erase(0, static_cast<std::size_t>(n));
  }
}

std::size_t Simulator::inputWaiting() const {
  int n = 0;
  // A failed call or a negative count becomes 0, as casting a negative number would give a huge
  // size.
  if (ioctl(link_.master, FIONREAD, &n) != 0 || n < 0) return 0;
  return static_cast<std::size_t>(n);
}

// Takes one lot when its time has come. inputDue_ is cleared first, so that after an empty or
// failed read the loop goes back to watching for input. If more bytes already wait, the next lot
// is timed here.
void Simulator::takeInputIfDue(Micros at) {
  if (!inputDue_ || at < *inputDue_) return;
  inputDue_.reset();
  char buf[sim::InputPacer::kLot];
  // lot() must not exceed kLot, the size of buf.
  ssize_t n = read(link_.master, buf, input_.lot());
  input_.took(n > 0 ? static_cast<std::size_t>(n) : 0);
  if (n <= 0) return;
  std::string bytes(buf, static_cast<std::size_t>(n));
  log_.record(at, "in", bytes);
  send(radio_.receive(bytes, at), at);
  if (std::size_t more = inputWaiting(); more > 0) inputDue_ = input_.next(more);
}

// Reads once and runs the complete lines: of "dial a +1", a line end and "mo", the first is run
// and "mo" waits in partial for the rest. An error other than EAGAIN or EINTR counts as end of
// input.
bool Simulator::readPanel(LineSource& source) {
  char buf[1024];
  ssize_t n = read(source.fd, buf, sizeof buf);
  if (n == 0) {
    // The writer has gone: what it left without a line end is its last line.
    if (!source.partial.empty()) panelLine(source.partial);
    source.partial.clear();
    return false;
  }
  if (n < 0) return errno == EAGAIN || errno == EINTR;
  source.partial.append(buf, static_cast<std::size_t>(n));
  std::size_t end;
  while ((end = source.partial.find('\n')) != std::string::npos) {
    std::string line = source.partial.substr(0, end);
    source.partial.erase(0, end + 1);
    panelLine(line);
  }
  return true;
}

void Simulator::panelLine(const std::string& line) {
  // The radio refuses an empty line with an error, so blank lines are dropped before they reach
  // it.
  if (line.find_first_not_of(" \t\r") == std::string::npos) return;
  std::string error = radio_.panel(line, now());
  if (!error.empty()) std::fprintf(stderr, "ts940sim: panel: %s\n", error.c_str());
}

bool Simulator::openLines() {
  if (!options_.log.empty() && !log_.open(options_.log)) {
    std::fprintf(stderr, "ts940sim: cannot write the log %s: %s\n", options_.log.c_str(),
                 std::strerror(errno));
    return false;
  }
  std::string error = sim::openPtyLink(options_.link, link_);
  if (!error.empty()) {
    std::fprintf(stderr, "ts940sim: %s\n", error.c_str());
    sim::closePtyLink(link_);
    return false;
  }
  if (!options_.panel.empty()) {
    error = sim::openPanelPipe(options_.panel, pipe_);
    if (!error.empty()) {
      std::fprintf(stderr, "ts940sim: %s\n", error.c_str());
      sim::closePanelPipe(pipe_);
      sim::closePtyLink(link_);
      return false;
    }
  }
  return true;
}

Micros Simulator::nextWake() const {
  Micros wake = platform::kForever;
  if (inputDue_) wake = std::min(wake, *inputDue_);
  if (std::optional<Micros> e = radio_.nextEvent()) wake = std::min(wake, *e);
  if (!pacer_.idle()) wake = std::min(wake, pacer_.nextDue());
  return wake;
}

void Simulator::waitAndServe(const sigset_t& unblocked) {
  const Micros wake = nextWake();
  std::vector<pollfd> fds;
  // While a lot is on its way the line is known to be busy: its time wakes the loop.
  short linkEvents =
      static_cast<short>((inputDue_ ? 0 : POLLIN) | (unwritten_.empty() ? 0 : POLLOUT));
  fds.push_back({link_.master, linkEvents, 0});
  if (pipeSource_.fd >= 0) fds.push_back({pipeSource_.fd, POLLIN, 0});
  if (stdinSource_.fd >= 0) fds.push_back({stdinSource_.fd, POLLIN, 0});
  timespec timeout{};
  timespec* timeoutPtr = nullptr;
  if (wake != platform::kForever) {
    Micros left = std::max(Micros(0), wake - now());
    timeout.tv_sec = static_cast<time_t>(left.count() / 1000000);
    timeout.tv_nsec = static_cast<long>(left.count() % 1000000) * 1000;
    timeoutPtr = &timeout;
  }
  if (ppoll(fds.data(), fds.size(), timeoutPtr, &unblocked) > 0) serveReady(fds);
}

void Simulator::serveReady(const std::vector<pollfd>& fds) {
  std::size_t k = 0;
  if ((fds[k++].revents & POLLIN) && !inputDue_) inputDue_ = input_.due(inputWaiting(), now());
  if (pipeSource_.fd >= 0 && fds[k++].revents & (POLLIN | POLLHUP) && !readPanel(pipeSource_)) {
    std::string error = sim::reopenPanelPipe(pipe_);
    if (!error.empty()) std::fprintf(stderr, "ts940sim: %s\n", error.c_str());
    pipeSource_.fd = pipe_.readFd;
  }
  if (stdinSource_.fd >= 0 && fds[k++].revents & (POLLIN | POLLHUP)) {
    if (!readPanel(stdinSource_)) stdinSource_.fd = -1;  // end of stdin: the pipe stays
  }
}

int Simulator::run() {
  if (!openLines()) return 2;
  pipeSource_ = LineSource{pipe_.readFd, {}};
  stdinSource_ = LineSource{isatty(0) ? -1 : 0, {}};

  std::fprintf(stderr, "ts940sim: ready on %s (ID%s%s)\n", options_.link.c_str(),
               sim::identityDigits(options_.identity).c_str(), options_.instant ? ", instant" : "");

  sigset_t empty;
  sigemptyset(&empty);
  while (!gStop && !radio_.hungUp()) {
    Micros t = now();
    if (std::optional<Micros> e = radio_.nextEvent(); e && *e <= t) send(radio_.advance(t), t);
    takeInputIfDue(t);
    writeDue(t);
    waitAndServe(empty);
  }
  if (radio_.hungUp()) std::fprintf(stderr, "ts940sim: the line is hung up\n");
  sim::closePanelPipe(pipe_);
  sim::closePtyLink(link_);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  // Comes first, as parseOptions would refuse --help and --version as unknown words.
  if (auto status = platform::answerStandardOptions(argc, argv, kUsage, true)) return *status;
  std::optional<Options> options = parseOptions(argc, argv);
  if (!options) return platform::refuseCommandLine(kUsage);
  // Signals are held back except while waiting, so that the wait notices them.
  sigset_t block;
  sigemptyset(&block);
  for (int s : {SIGTERM, SIGINT, SIGHUP}) sigaddset(&block, s);
  sigprocmask(SIG_BLOCK, &block, nullptr);
  struct sigaction sa {};
  sa.sa_handler = onSignal;
  for (int s : {SIGTERM, SIGINT, SIGHUP}) sigaction(s, &sa, nullptr);
  // Writing to a pipe whose reader has gone then fails instead of ending the process, so run still
  // reaches the calls that close the link and the panel pipe.
  signal(SIGPIPE, SIG_IGN);
  Simulator simulator(*options);
  return simulator.run();
}
