// The built varnmain in a pseudo-terminal, read by libvterm, on the built ts940sim:
// keyboard tuning up and back with Home, and a memory file saved and opened again.

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vterm.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "e2e/ts940sim_process.h"

namespace {

using namespace std::chrono_literals;

std::string readFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// varnmain on a pseudo-terminal of 80 x 25, in folder, talking to the link there.
class Varnmain {
 public:
  explicit Varnmain(const std::filesystem::path& folder) : vt_(vterm_new(25, 80)) {
    vterm_set_utf8(vt_, 1);
    screen_ = vterm_obtain_screen(vt_);
    vterm_screen_reset(screen_, 1);
    winsize ws{25, 80, 0, 0};
    pid_ = forkpty(&master_, nullptr, nullptr, &ws);
    if (pid_ == 0) {
      if (chdir(folder.c_str()) != 0) _exit(126);
      setenv("TERM", "xterm-256color", 1);
      setenv("LC_ALL", "C.UTF-8", 1);
      setenv("VARNEL_COM1", (folder / "ts940").c_str(), 1);
      std::string program = std::string(VARNEL_BIN) + "/varnmain";
      execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
      _exit(127);
    }
  }
  ~Varnmain() {
    if (pid_ > 0) {
      kill(pid_, SIGTERM);
      waitpid(pid_, nullptr, 0);
    }
    if (master_ >= 0) close(master_);
    vterm_free(vt_);
  }
  Varnmain(const Varnmain&) = delete;
  Varnmain& operator=(const Varnmain&) = delete;

  std::string row(int r) const {  // 1 to 25, non-ASCII as '?'
    std::string text;
    for (int c = 0; c < 80; ++c) {
      VTermScreenCell cell{};
      vterm_screen_get_cell(screen_, VTermPos{r - 1, c}, &cell);
      uint32_t ch = cell.chars[0];
      text += ch == 0 ? ' ' : (ch < 0x80 ? static_cast<char>(ch) : '?');
    }
    return text;
  }
  std::string dump() const {
    std::string s;
    for (int r = 1; r <= 25; ++r) s += row(r) + "\n";
    return s;
  }
  // Reads the terminal until text shows anywhere, or the time runs out.
  bool waitFor(const std::string& text, std::chrono::milliseconds limit = 10s) {
    auto end = std::chrono::steady_clock::now() + limit;
    for (;;) {
      for (int r = 1; r <= 25; ++r)
        if (row(r).find(text) != std::string::npos) return true;
      if (std::chrono::steady_clock::now() >= end) return false;
      pump(50ms);
    }
  }
  void pump(std::chrono::milliseconds during) {
    auto end = std::chrono::steady_clock::now() + during;
    while (std::chrono::steady_clock::now() < end) {
      pollfd p{master_, POLLIN, 0};
      if (poll(&p, 1, 10) <= 0) continue;
      char buf[4096];
      ssize_t n = read(master_, buf, sizeof buf);
      if (n <= 0) return;
      vterm_input_write(vt_, buf, static_cast<std::size_t>(n));
    }
  }
  void type(const std::string& keys) {
    if (write(master_, keys.data(), keys.size()) < 0) return;
    pump(150ms);
  }
  bool waitForExit(std::chrono::milliseconds limit = 5s) {
    auto end = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < end) {
      pump(20ms);
      if (waitpid(pid_, nullptr, WNOHANG) == pid_) {
        pid_ = -1;
        return true;
      }
    }
    return false;
  }

 private:
  VTerm* vt_;
  VTermScreen* screen_;
  int master_ = -1;
  pid_t pid_ = -1;
};

constexpr const char* kUp = "\x1bOA";
constexpr const char* kDown = "\x1bOB";
constexpr const char* kHome = "\x1bOH";
constexpr const char* kF6 = "\x1b[17~";
constexpr const char* kF10 = "\x1b[21~";

struct Session {
  explicit Session(const std::string& id)
      : folder(e2e::freshFolder()),
        sim({"--link", (folder / "ts940").string(), "--id", id, "--log", (folder / "wire.log").string()}) {
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(VARNEL_FIXTURES) / "installed"))
      std::filesystem::copy_file(entry.path(), folder / entry.path().filename());
  }
  ~Session() { std::filesystem::remove_all(folder); }
  // What went to the radio, in order.
  std::string wireIn() const {
    std::string in, line;
    std::istringstream log(readFile(folder / "wire.log"));
    while (std::getline(log, line)) {
      std::size_t at = line.find(" in ");
      if (at != std::string::npos) in += line.substr(at + 4);
    }
    return in;
  }
  std::filesystem::path folder;
  e2e::SimProcess sim;
};

TEST(TuningAndFiles, TuneUpThenHomePutsTheFrequencyBack) {
  Session s("003");
  ASSERT_TRUE(s.sim.ready()) << s.sim.stderrText();
  Varnmain vm(s.folder);
  ASSERT_TRUE(vm.waitFor("Press any key to continue", 20s)) << vm.dump();
  vm.type(" ");
  ASSERT_TRUE(vm.waitFor("14.250.00 USB VA")) << vm.dump();
  vm.type(kUp);
  vm.pump(700ms);
  vm.type(kDown);  // pauses
  vm.pump(300ms);
  vm.type(kHome);  // ends, puts 14.250.00 back
  vm.pump(1s);
  ASSERT_TRUE(vm.waitFor("TR 14.250.00 USB VA")) << vm.dump();
  vm.type(kF10);
  ASSERT_TRUE(vm.waitForExit()) << vm.dump();
  std::string in = s.wireIn();
  std::size_t first = in.find("FA00014250001;");
  ASSERT_NE(first, std::string::npos) << in;
  std::size_t back = in.find("FA00014250000;if;", first);
  EXPECT_NE(back, std::string::npos) << in;
}

TEST(TuningAndFiles, SaveAsThenOpenTheSavedFile) {
  Session s("004");
  ASSERT_TRUE(s.sim.ready()) << s.sim.stderrText();
  Varnmain vm(s.folder);
  ASSERT_TRUE(vm.waitFor("Press any key to continue", 20s)) << vm.dump();
  vm.type(" ");
  ASSERT_TRUE(vm.waitFor("14.250.00 USB VA")) << vm.dump();
  vm.type(kF6);
  ASSERT_TRUE(vm.waitFor("Choose (LORXSNCQ):")) << vm.dump();
  vm.type("S");
  ASSERT_TRUE(vm.waitFor("Name:")) << vm.dump();
  vm.type("SAVED\r");
  vm.type("O");
  vm.type("SAVED\r");
  vm.pump(1s);
  vm.type("Q");
  ASSERT_TRUE(vm.waitFor("SAVED.MRY")) << vm.dump();
  vm.type(kF10);
  ASSERT_TRUE(vm.waitForExit()) << vm.dump();
  EXPECT_EQ(readFile(s.folder / "SAVED.MRY"), readFile(s.folder / "DEFAULT.MRY"));
  EXPECT_EQ(readFile(s.folder / "VARNMAIN.DEF").substr(1, 8), "SAVED   ");
  std::string in = s.wireIn();
  std::size_t writes = 0;
  for (std::size_t at = in.find("MW00"); at != std::string::npos; at = in.find("MW00", at + 1)) ++writes;
  EXPECT_EQ(writes, 40u) << in;
}

}  // namespace
