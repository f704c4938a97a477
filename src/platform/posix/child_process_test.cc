/*
 * Checks name look-up and program runs with real files and processes. The look-ups read the
 * environment and current directory of the test process itself, so the fixture puts its own
 * directory of small scripts first on PATH and restores PATH and SHELL afterwards. A test that
 * changes the current directory has to change it back itself.
 */
#include "platform/posix/child_process.h"

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace platform::posix {
namespace {

namespace fs = std::filesystem;

class ChildProcessTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("varnel-child-" + std::to_string(getpid()));
    fs::create_directories(dir_);
    makeFile("bash", true);
    makeFile("Tool", true);
    makeFile("notexec", false);
    if (const char* p = std::getenv("PATH")) oldPath_ = p;
    if (const char* s = std::getenv("SHELL")) oldShell_ = s;
    // Coming first, the test's bash hides the system's; the other two directories still supply
    // programs such as true.
    setenv("PATH", (dir_.string() + ":/usr/bin:/bin").c_str(), 1);
  }
  void TearDown() override {
    setenv("PATH", oldPath_.c_str(), 1);
    // An empty saved value stands for a SHELL that was not set.
    if (oldShell_.empty())
      unsetenv("SHELL");
    else
      setenv("SHELL", oldShell_.c_str(), 1);
    fs::remove_all(dir_);
  }
  void makeFile(const std::string& name, bool executable) {
    // The script text matters even where it is never run, since an empty file would not be found.
    std::ofstream(dir_ / name) << "#!/bin/sh\nexit 0\n";
    fs::permissions(dir_ / name, executable ? fs::perms::owner_all : fs::perms::owner_read);
  }
  std::string in(const std::string& name) { return (dir_ / name).string(); }

  fs::path dir_;
  std::string oldPath_, oldShell_;
};

// A name with a slash skips PATH: "../bash" is tried against the current directory, and a full
// path comes back as given. "TOOL.BAT" matches nothing whole, then finds Tool through "TOOL".
TEST_F(ChildProcessTest, ShellNamesAreLookedUpIgnoringCase) {
  setenv("SHELL", "/usr/bin/fancy-shell", 1);
  struct {
    std::string configured;
    std::string expected;
  } const cases[] = {
      {"BASH", in("bash")},
      {"  bash  ", in("bash")},
      {"BASH.EXE", in("bash")},
      {"tool", in("Tool")},
      {"TOOL.BAT", in("Tool")},
      {"", "/usr/bin/fancy-shell"},
      {"COMMAND", "/usr/bin/fancy-shell"},
      {"command.com", "/usr/bin/fancy-shell"},
      {"NOSUCHPROGRAM", ""},
      {"NOTEXEC", ""},
      {"../bash", ""},
      {in("bash"), in("bash")},
  };
  for (const auto& c : cases)
    EXPECT_EQ(locateShell(c.configured), c.expected) << '"' << c.configured << '"';

  unsetenv("SHELL");
  EXPECT_EQ(locateShell("COMMAND"), "/bin/sh");
  EXPECT_EQ(locateShell(""), "/bin/sh");
}

TEST_F(ChildProcessTest, InstallerBesideTheProgramOrInTheCurrentDirectory) {
  // A varninst beside the test executable takes precedence over the current directory, so the
  // expected answer depends on where the test was built.
  fs::path beside = fs::read_symlink("/proc/self/exe").parent_path() / "varninst";
  fs::path old = fs::current_path();
  fs::current_path(dir_);
  makeFile("varninst", true);
  std::string found = locateInstaller();
  // Changed back before any check, as TearDown deletes dir_.
  fs::current_path(old);
  if (fs::exists(beside)) {
    EXPECT_EQ(found, beside.string());
  } else {
    EXPECT_EQ(found, in("varninst"));
  }
}

TEST_F(ChildProcessTest, AnEmptyFileIsNoProgram) {
  std::ofstream(dir_ / "hollow");
  // With execute permission given, only the size can turn the file away.
  fs::permissions(dir_ / "hollow", fs::perms::owner_all);
  EXPECT_EQ(locateShell("HOLLOW"), "");
}

TEST_F(ChildProcessTest, RunsProgramsToTheirEnd) {
  ChildResult ok = runProgram("/bin/true", {});
  EXPECT_TRUE(ok.started);
  EXPECT_EQ(ok.exitCode, 0);

  // After sh -c and its script the next word becomes $0, so 40 + 2 gives 42 and shows that the
  // arguments arrive in order.
  ChildResult withArgs = runProgram("/bin/sh", {"-c", "exit $((40 + $0))", "2"});
  EXPECT_TRUE(withArgs.started);
  EXPECT_EQ(withArgs.exitCode, 42);

  ChildResult onPath = runProgram("true", {});
  EXPECT_TRUE(onPath.started);
  EXPECT_EQ(onPath.exitCode, 0);
}

// Both reasons are the errno of the child's failed exec, carried back over the pipe and put into
// words by the parent.
TEST_F(ChildProcessTest, AProgramThatCannotStartSaysWhy) {
  ChildResult missing = runProgram(in("missing"), {});
  EXPECT_FALSE(missing.started);
  EXPECT_EQ(missing.message, in("missing") + ": No such file or directory");

  ChildResult denied = runProgram(in("notexec"), {});
  EXPECT_FALSE(denied.started);
  EXPECT_EQ(denied.message, in("notexec") + ": Permission denied");
}

}  // namespace
}  // namespace platform::posix
