// The posix machine's terminal as a terminal emulator sees it: what reaches the screen,
// how keys come back, a resize below 80 x 25 and back, and the modes given back at the end.

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>
#include <vterm.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "platform/posix/posix_machine.h"

namespace {

using platform::KeyEvent;
namespace keys = platform::keys;

// A terminal emulator in memory. Bytes read from the pseudo-terminal go in through feed, and the
// tests then look at the cells a user would see. Rows and columns count from 0 here, while the
// child's locate counts from 1.
class Screen {
 public:
  Screen() : vt_(vterm_new(25, 80)) {
    vterm_set_utf8(vt_, 1);
    screen_ = vterm_obtain_screen(vt_);
    vterm_screen_reset(screen_, 1);
  }
  ~Screen() { vterm_free(vt_); }
  void feed(const std::string& bytes) { vterm_input_write(vt_, bytes.data(), bytes.size()); }
  void resize(int rows, int columns) { vterm_set_size(vt_, rows, columns); }
  VTermScreenCell cell(int row, int column) const {
    VTermScreenCell c{};
    vterm_screen_get_cell(screen_, VTermPos{row, column}, &c);
    return c;
  }
  // A row as text, one character a cell, non-ASCII shown as '?'.
  std::string row(int r) const {
    int rows = 0, columns = 0;
    vterm_get_size(vt_, &rows, &columns);
    std::string text;
    for (int c = 0; c < columns; ++c) {
      uint32_t ch = cell(r, c).chars[0];
      // A cell nothing was written to holds 0 and becomes a space, so an index into the string is
      // also a column: "Hello", put at column 5 by the child, is found at index 4.
      text += ch == 0 ? ' ' : (ch < 0x80 ? static_cast<char>(ch) : '?');
    }
    return text;
  }

 private:
  VTerm* vt_;
  VTermScreen* screen_;
};

// The child: a posix machine on the pseudo-terminal, drawing a little and reporting keys.
[[noreturn]] void runChild(int reportFd, const char* locale) {
  // Both variables must be in place before the machine is built on the next lines, and the locale
  // is what sets the two drawing tests apart.
  setenv("TERM", "xterm-256color", 1);
  setenv("LC_ALL", locale, 1);
  platform::posix::PosixMachine machine;
  if (const char* said = std::getenv("TERMINAL_TEST_SAID"))
    machine.startAnnouncer(std::string("cat >> '") + said + "'");
  auto& video = machine.video();
  video.setColour(14, 1);
  video.locate(1, 1);
  // The bytes are code page 437: C9, CD and BB are the double-line ╔, ═ and ╗.
  video.print("\xC9\xCD\xBB");
  video.setColour(7, 0);
  video.locate(2, 5);
  video.print("Hello");
  for (;;) {
    machine.waitForInput(machine.now() + std::chrono::seconds(10));
    if (machine.terminationRequested()) machine.endProcess(9);
    while (auto key = machine.pollKey()) {
      char report[3] = {static_cast<char>(key->ch), static_cast<char>(key->scan),
                        static_cast<char>(key->extended)};
      // The report goes out before the key is acted on, so keyFor gets its three bytes even for
      // 'q' and 'x', which end the child. The exit statuses 8 and 9 tell a failed report and a
      // termination request from the 0 of 'q'.
      if (::write(reportFd, report, 3) != 3) machine.endProcess(8);
      if (key->ch == 'q') machine.endProcess(0);
      if (key->ch == 'x') std::abort();
      if (key->ch == 'p') {
        video.locate(4, 1);
        video.print("Changed");
      }
    }
  }
}

// Runs the child on a pseudo-terminal and plays its terminal. Keys go in and drawing comes out
// through master_, while a separate pipe, report_, brings back each key as the machine decoded it,
// so reports never mix with screen output.
class TerminalTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The child inherits this process's environment, so a name set by an earlier test's
    // startAnnouncing would otherwise turn the announcer on here too.
    unsetenv("TERMINAL_TEST_SAID");
    start("C.UTF-8");
  }
  // Starts the child afresh with an announcer that appends to a file.
  void startAnnouncing() {
    finish();
    said_ = std::filesystem::temp_directory_path() /
            ("varnel-terminal-said-" + std::to_string(getpid()));
    // The announcer appends, so a file left under the same name would let saidSoon find old lines.
    std::filesystem::remove(said_);
    setenv("TERMINAL_TEST_SAID", said_.c_str(), 1);
    start("C.UTF-8");
  }
  // What the child's announcer has been given.
  std::string said() const {
    std::ifstream in(said_);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  bool saidSoon(const std::string& line) {
    return readUntil([&] { return said().find(line + "\n") != std::string::npos; });
  }
  std::filesystem::path said_;
  void start(const char* locale) {
    int report[2];
    ASSERT_EQ(pipe(report), 0);
    winsize ws{};
    ws.ws_row = 25;
    ws.ws_col = 80;
    pid_ = forkpty(&master_, nullptr, nullptr, &ws);
    ASSERT_GE(pid_, 0);
    // runChild never returns, so the forked copy cannot go on to run the tests as well.
    if (pid_ == 0) {
      ::close(report[0]);
      runChild(report[1], locale);
    }
    ::close(report[1]);
    report_ = report[0];
  }
  void TearDown() override {
    finish();
    if (!said_.empty()) std::filesystem::remove(said_);
  }
  // May be called again after it has run, or after a test has reaped the child itself. The pid_
  // check matters: kill with -1 would signal every process this user may signal.
  void finish() {
    if (pid_ > 0) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
    if (master_ >= 0) ::close(master_);
    if (report_ >= 0) ::close(report_);
    master_ = report_ = -1;
    pid_ = -1;
  }

  // Reads the terminal's output until the condition holds (or ten seconds pass).
  bool readUntil(const std::function<bool()>& condition) {
    auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!condition()) {
      if (std::chrono::steady_clock::now() > give_up) return false;
      pollfd p{master_, POLLIN, 0};
      // The short wait lets a condition that depends on something else, such as the announcer's
      // file, be tested again while the terminal is silent.
      if (::poll(&p, 1, 100) <= 0) continue;
      char buf[4096];
      ssize_t n = ::read(master_, buf, sizeof buf);
      // Once the child's side is closed, reading the master fails on Linux; the condition then
      // gets a last look at what has arrived.
      if (n <= 0) return condition();
      output_.append(buf, static_cast<std::size_t>(n));
      screen_.feed(std::string(buf, static_cast<std::size_t>(n)));
    }
    return true;
  }
  bool shows(int row, const std::string& text) {
    return readUntil([&] { return screen_.row(row).find(text) != std::string::npos; });
  }
  KeyEvent keyFor(const std::string& bytes) {
    EXPECT_EQ(::write(master_, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
    unsigned char report[3] = {0, 0, 0};
    std::size_t got = 0;
    // A pipe may hand over fewer bytes than asked for, so the report is gathered until all three
    // are in.
    while (got < 3) {
      pollfd p{report_, POLLIN, 0};
      if (::poll(&p, 1, 10000) <= 0) break;
      ssize_t n = ::read(report_, report + got, 3 - got);
      if (n <= 0) break;
      got += static_cast<std::size_t>(n);
    }
    EXPECT_EQ(got, 3u) << "no key reported for the bytes sent";
    readUntil([] { return true; });
    return KeyEvent{report[0], report[1], report[2] != 0};
  }
  void resize(int rows) {
    winsize ws{};
    ws.ws_row = static_cast<unsigned short>(rows);
    ws.ws_col = 80;
    // The emulator changes size first, so that what the child draws in answer to the ioctl meets a
    // screen of the new size.
    screen_.resize(rows, 80);
    ASSERT_EQ(ioctl(master_, TIOCSWINSZ, &ws), 0);
  }

  pid_t pid_ = -1;
  int master_ = -1, report_ = -1;
  Screen screen_;
  std::string output_;
};

TEST_F(TerminalTest, ShowsThePageInColourAndGlyphs) {
  ASSERT_TRUE(shows(1, "    Hello")) << screen_.row(1);
  VTermScreenCell corner = screen_.cell(0, 0);
  EXPECT_EQ(corner.chars[0], 0x2554u);              // ╔
  EXPECT_EQ(screen_.cell(0, 1).chars[0], 0x2550u);  // ═
  ASSERT_TRUE(VTERM_COLOR_IS_INDEXED(&corner.fg));
  // The PC's colour bits have red and blue the other way round from the terminal's: 14 is bright +
  // red + green, which is 8 + 1 + 2 = 11 here, and blue moves from 1 to 4.
  EXPECT_EQ(corner.fg.indexed.idx, 11);  // PC yellow (14) is bright yellow
  ASSERT_TRUE(VTERM_COLOR_IS_INDEXED(&corner.bg));
  EXPECT_EQ(corner.bg.indexed.idx, 4);  // PC blue (1)

  // A change is drawn at the next wait, and only the change is sent.
  std::size_t before = output_.size();
  EXPECT_EQ(keyFor("p"), keys::character('p'));
  ASSERT_TRUE(shows(3, "Changed"));
  EXPECT_EQ(output_.substr(before).find("Hello"), std::string::npos);
}

TEST_F(TerminalTest, WithoutUtf8LinesAreDrawnWithTheLineDrawingSet) {
  finish();
  // Clears the first child's page, so that only the new child's drawing can satisfy the checks
  // below.
  screen_.feed("\033c");
  start("C");
  ASSERT_TRUE(shows(1, "Hello"));
  // That set has single lines only, so the double ones come out single.
  EXPECT_EQ(screen_.cell(0, 0).chars[0], 0x250Cu);  // ┌ for ╔
  EXPECT_EQ(screen_.cell(0, 1).chars[0], 0x2500u);  // ─ for ═
  EXPECT_EQ(screen_.cell(0, 2).chars[0], 0x2510u);  // ┐ for ╗
}

TEST_F(TerminalTest, KeysArriveAsThePcKeyboardReportsThem) {
  ASSERT_TRUE(shows(1, "Hello"));
  // An octal escape takes at most three digits, so "\0335" is Esc followed by the character 5,
  // expected back as F5.
  struct {
    const char* bytes;
    KeyEvent key;
  } const cases[] = {
      {"\033OA", keys::up(true)},    {"\033Ox", keys::up(false)},   {"\033Ow", keys::home(false)},
      {"\033Os", keys::pgDn(false)}, {"\033[6~", keys::pgDn(true)}, {"\033OP", keys::function(1)},
      {"\0335", keys::function(5)},  {"\033", keys::esc},           {"\x7f", keys::backspace},
      {"\033[3~", keys::del},        {"\r", keys::enter},           {"a", keys::character('a')},
  };
  // Each key is reported before the next is sent, which keeps the lone Esc from joining the bytes
  // of the case after it.
  for (const auto& c : cases) EXPECT_EQ(keyFor(c.bytes), c.key) << describe(c.key);
}

TEST_F(TerminalTest, TooSmallAsksForRoomThenRedrawsAndSaysBoth) {
  startAnnouncing();
  ASSERT_TRUE(shows(1, "Hello"));
  resize(24);
  EXPECT_TRUE(shows(0, "Please make this terminal at least 80 x 25")) << screen_.row(0);
  EXPECT_TRUE(saidSoon("Please make this terminal at least 80 x 25")) << said();
  EXPECT_TRUE(readUntil([&] { return screen_.row(1).find("Hello") == std::string::npos; }));
  resize(25);
  EXPECT_TRUE(shows(1, "Hello")) << screen_.row(0);
  EXPECT_TRUE(saidSoon("The terminal is large enough again")) << said();
  EXPECT_EQ(screen_.cell(0, 0).chars[0], 0x2554u);
}

TEST_F(TerminalTest, EndingGivesTheTerminalBack) {
  ASSERT_TRUE(shows(1, "Hello"));
  EXPECT_EQ(keyFor("q"), keys::character('q'));
  int status = -1;
  ASSERT_EQ(waitpid(pid_, &status, 0), pid_);
  // Already reaped, so finish must not signal this number, which the system may give to another
  // process.
  pid_ = -1;
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  readUntil([] { return false; });  // the rest of the output, up to end of file
  EXPECT_NE(output_.rfind("\033[?1049l"), std::string::npos);  // out of the alternate screen
  termios modes{};
  // On Linux the master reports the modes of the terminal side, and can do so after the child has
  // gone.
  ASSERT_EQ(tcgetattr(master_, &modes), 0);
  EXPECT_TRUE(modes.c_lflag & ECHO);
  EXPECT_TRUE(modes.c_lflag & ICANON);
}

TEST_F(TerminalTest, ACrashGivesTheTerminalBackToo) {
  ASSERT_TRUE(shows(1, "Hello"));
  // Only what follows this point counts as the crash's own output.
  std::size_t before = output_.size();
  EXPECT_EQ(keyFor("x"), keys::character('x'));
  int status = -1;
  ASSERT_EQ(waitpid(pid_, &status, 0), pid_);
  pid_ = -1;
  // The process must still die of the signal itself, not exit with a status after tidying up.
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGABRT);
  readUntil([] { return false; });
  EXPECT_NE(output_.find("\033[?1049l", before), std::string::npos);
  termios modes{};
  ASSERT_EQ(tcgetattr(master_, &modes), 0);
  EXPECT_TRUE(modes.c_lflag & ECHO);
  EXPECT_TRUE(modes.c_lflag & ICANON);
}

}  // namespace
