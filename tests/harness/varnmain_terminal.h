#pragma once
// The built varnmain in a pseudo-terminal of 80 x 25, read by libvterm, talking to the
// built ts940sim on a link in a fresh folder: the end-to-end tests' operator.

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>
#include <vterm.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "harness/child_start.h"
#include "harness/ts940sim_process.h"

namespace harness {

using namespace std::chrono_literals;

inline std::string readFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

inline std::string builtVarnmain() { return std::string(VARNEL_BIN) + "/varnmain"; }

// varnmain on a pseudo-terminal of 80 x 25, in folder, talking to the link there; or
// another full-screen program of ours (varnspot) given by name with its arguments.
class Varnmain {
 public:
  // beforeExec runs in the child just before the program starts (environment, user).
  // VARNEL_RIGCTLD is off unless beforeExec says otherwise, so that tests running side by
  // side never meet on one port. name is a built program's, or a path to one elsewhere.
  explicit Varnmain(const std::filesystem::path& folder,
                    const std::function<void()>& beforeExec = {},
                    const std::string& name = "varnmain", std::vector<std::string> args = {})
      : vt_(vterm_new(25, 80)) {
    vterm_set_utf8(vt_, 1);
    screen_ = vterm_obtain_screen(vt_);
    vterm_screen_reset(screen_, 1);
    winsize ws{25, 80, 0, 0};
    pid_ = forkpty(&master_, nullptr, nullptr, &ws);
    if (pid_ == 0) {
      if (chdir(folder.c_str()) != 0) childFails("cd " + folder.string(), 126);
      setenv("TERM", "xterm-256color", 1);
      setenv("LC_ALL", "C.UTF-8", 1);
      setenv("VARNEL_COM1", (folder / "ts940").c_str(), 1);
      setenv("VARNEL_RIGCTLD", "off", 1);
      if (beforeExec) beforeExec();
      std::string program =
          name.find('/') != std::string::npos ? name : std::string(VARNEL_BIN) + "/" + name;
      std::vector<char*> argv{program.data()};
      for (std::string& a : args) argv.push_back(a.data());
      argv.push_back(nullptr);
      execv(program.c_str(), argv.data());
      childFails(program, 127);
    }
  }
  ~Varnmain() {
    if (pid_ > 0 && !ended()) {
      kill(pid_, SIGTERM);
      waitpid(pid_, nullptr, 0);
    }
    if (master_ >= 0) close(master_);
    vterm_free(vt_);
  }
  Varnmain(const Varnmain&) = delete;
  Varnmain& operator=(const Varnmain&) = delete;

  std::string row(int r) const {  // 1 to rows(), non-ASCII as '?'
    std::string text;
    for (int c = 0; c < columns_; ++c) {
      VTermScreenCell cell{};
      vterm_screen_get_cell(screen_, VTermPos{r - 1, c}, &cell);
      uint32_t ch = cell.chars[0];
      text += ch == 0 ? ' ' : (ch < 0x80 ? static_cast<char>(ch) : '?');
    }
    return text;
  }
  VTermScreenCell cell(int r, int c) const {  // 1 to 25, 1 to 80
    VTermScreenCell cell{};
    vterm_screen_get_cell(screen_, VTermPos{r - 1, c - 1}, &cell);
    return cell;
  }
  // The screen, and how the program ended if it has.
  std::string dump() const {
    std::string s;
    for (int r = 1; r <= rows_; ++r) s += row(r) + "\n";
    if (auto status = ended()) s += "the program has ended: " + endText(*status) + "\n";
    return s;
  }
  // Reads the terminal until text shows anywhere, the time runs out, or the program has
  // ended and left nothing more to read.
  bool waitFor(const std::string& text, std::chrono::milliseconds limit = 10s) {
    auto end = std::chrono::steady_clock::now() + limit;
    for (;;) {
      for (int r = 1; r <= rows_; ++r)
        if (row(r).find(text) != std::string::npos) return true;
      if (std::chrono::steady_clock::now() >= end) return false;
      bool endedBefore = ended().has_value();
      if (!pump(50ms) && endedBefore) return false;
    }
  }
  // False once the terminal has been closed by the program's end and read to its end.
  bool pump(std::chrono::milliseconds during) {
    auto end = std::chrono::steady_clock::now() + during;
    while (std::chrono::steady_clock::now() < end) {
      pollfd p{master_, POLLIN, 0};
      if (poll(&p, 1, 10) <= 0) continue;
      char buf[4096];
      ssize_t n = read(master_, buf, sizeof buf);
      if (n <= 0) return false;
      output_.append(buf, static_cast<std::size_t>(n));
      vterm_input_write(vt_, buf, static_cast<std::size_t>(n));
    }
    return true;
  }
  void type(const std::string& keys) {
    press(keys);
    pump(150ms);
  }
  // Keys in at once, the terminal not read meanwhile.
  void press(const std::string& keys) {
    if (write(master_, keys.data(), keys.size()) < 0) return;
  }
  // The window made this size, as a terminal emulator's resize does (SIGWINCH).
  bool resize(int rows, int columns) {
    winsize ws{static_cast<unsigned short>(rows), static_cast<unsigned short>(columns), 0, 0};
    if (ioctl(master_, TIOCSWINSZ, &ws) != 0) return false;
    vterm_set_size(vt_, rows, columns);
    rows_ = rows;
    columns_ = columns;
    return true;
  }
  int rows() const { return rows_; }
  pid_t pid() const { return pid_; }
  void signal(int number) {
    if (pid_ > 0 && !ended()) kill(pid_, number);
  }
  // status: as waitpid gives it.
  bool waitForExit(std::chrono::milliseconds limit = 5s, int* status = nullptr) {
    auto end = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < end) {
      pump(20ms);
      if (auto ended = this->ended()) {
        if (status) *status = *ended;
        return true;
      }
    }
    return false;
  }
  // The wait status once the program has ended.
  std::optional<int> ended() const {
    if (!status_ && pid_ > 0) {
      int status = 0;
      if (waitpid(pid_, &status, WNOHANG) == pid_) status_ = status;
    }
    return status_;
  }
  // Everything the program has sent to the terminal so far.
  const std::string& output() const { return output_; }
  // The terminal's modes as the program has left them.
  termios modes() const {
    termios t{};
    tcgetattr(master_, &t);
    return t;
  }

 private:
  static std::string endText(int status) {
    if (WIFEXITED(status)) return "exit status " + std::to_string(WEXITSTATUS(status));
    if (WIFSIGNALED(status)) return std::string("signal ") + strsignal(WTERMSIG(status));
    return "wait status " + std::to_string(status);
  }

  std::string output_;
  VTerm* vt_;
  VTermScreen* screen_;
  int master_ = -1;
  int rows_ = 25, columns_ = 80;  // the window's size
  pid_t pid_ = -1;
  mutable std::optional<int> status_;
};

inline constexpr const char* kUp = "\x1bOA";
inline constexpr const char* kDown = "\x1bOB";
inline constexpr const char* kHome = "\x1bOH";
inline constexpr const char* kF2 = "\x1bOQ";
inline constexpr const char* kF6 = "\x1b[17~";
inline constexpr const char* kF10 = "\x1b[21~";

// A fresh folder with ts940sim on its link "ts940"; installed: with the fixture's files.
struct Session {
  explicit Session(const std::string& id, bool installed = true)
      : folder(harness::freshFolder()),
        sim({"--link", (folder / "ts940").string(), "--id", id, "--log",
             (folder / "wire.log").string(), "--panel", (folder / "panel").string()}) {
    if (!installed) return;
    for (const auto& entry :
         std::filesystem::directory_iterator(std::filesystem::path(VARNEL_FIXTURES) / "installed"))
      std::filesystem::copy_file(entry.path(), folder / entry.path().filename());
  }
  ~Session() { std::filesystem::remove_all(folder); }
  // One line to the radio's front panel, as an operator at it would.
  void panel(const std::string& line) const { std::ofstream(folder / "panel") << line << "\n"; }
  // What went to the radio, in order.
  std::string wireIn() const {
    std::string in, line;
    std::istringstream log(readFile(folder / "wire.log"));
    while (std::getline(log, line)) {
      // "seconds in  bytes": the direction is padded to three characters.
      std::size_t at = line.find(" in  ");
      if (at != std::string::npos) in += line.substr(at + 5);
    }
    return in;
  }
  // Waits until what reached the radio shows text, keeping vm's terminal read meanwhile.
  bool waitForWire(const std::string& text, std::chrono::milliseconds limit,
                   Varnmain* vm = nullptr) const {
    auto end = std::chrono::steady_clock::now() + limit;
    while (wireIn().find(text) == std::string::npos) {
      if (std::chrono::steady_clock::now() >= end) return false;
      if (vm) vm->pump(50ms);
      usleep(10000);
    }
    return true;
  }
  std::filesystem::path folder;
  harness::SimProcess sim;
};

// The port the title screen says the network server took (VARNEL_RIGCTLD "127.0.0.1:0"
// lets it take any free one), or -1 when the line does not come.
inline int titlePort(Varnmain& vm) {
  const std::string marker = "rigctl on 127.0.0.1:";
  if (!vm.waitFor(marker, std::chrono::seconds(20))) return -1;
  std::string screen = vm.dump();
  return std::atoi(screen.c_str() + screen.find(marker) + marker.size());
}

}  // namespace harness
