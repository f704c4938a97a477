// The serial port on a real machine: a second program on a line in use is refused before
// it sends a byte, and a device the user may not open is explained with its group.

#include <grp.h>
#include <pty.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "harness/terminal_start.h"
#include "harness/varnmain_terminal.h"

namespace {

using namespace std::chrono_literals;
using harness::Session;
using harness::Varnmain;
namespace fs = std::filesystem;

constexpr uid_t kNobody = 65534;

void copyInstallation(const fs::path& to) {
  for (const auto& entry : fs::directory_iterator(fs::path(VARNEL_FIXTURES) / "installed"))
    fs::copy_file(entry.path(), to / entry.path().filename());
}

// The rows below the failure box, joined: the reason may take more than one.
std::string belowTheBox(const Varnmain& vm) {
  return vm.row(16) + " " + vm.row(17) + " " + vm.row(18);
}

// Each word in order, whatever the rows between them.
bool inOrder(const std::string& text, const std::vector<std::string>& words) {
  std::size_t at = 0;
  for (const std::string& w : words) {
    at = text.find(w, at);
    if (at == std::string::npos) return false;
    at += w.size();
  }
  return true;
}

TEST(PortAccess, ASecondProgramOnALineInUseIsRefusedAndSendsNothing) {
  Session s("003");
  ASSERT_TRUE(s.sim.ready()) << s.sim.stderrText();
  Varnmain first(s.folder);
  ASSERT_TRUE(harness::startToStatus(first));
  ASSERT_TRUE(s.waitForWire("ai1;", 10s, &first)) << s.wireIn();
  first.pump(500ms);
  const std::string before = s.wireIn();

  fs::path other = harness::freshFolder();
  copyInstallation(other);
  fs::create_symlink(s.folder / "ts940", other / "ts940");
  {
    Varnmain second(other);
    const std::string holder = "in use by process " + std::to_string(first.pid());
    ASSERT_TRUE(second.waitFor(holder, 10s)) << second.dump();
    EXPECT_TRUE(second.waitFor("I/O ERROR: COMM 1")) << second.dump();
    EXPECT_NE(belowTheBox(second).find((other / "ts940").string() + ": " + holder),
              std::string::npos)
        << second.dump();
    second.type("\x1b");
    EXPECT_TRUE(second.waitForExit()) << second.dump();
  }
  first.pump(300ms);
  EXPECT_EQ(s.wireIn(), before) << "the refused program reached the radio";

  // The first goes on undisturbed and ends as Quit ends.
  first.type(harness::kF10);
  ASSERT_TRUE(first.waitForExit()) << first.dump();
  EXPECT_TRUE(s.waitForWire(before + "ai0;rx;lo;", 5s)) << s.wireIn();
  EXPECT_EQ(s.wireIn(), before + "ai0;rx;lo;");
  fs::remove_all(other);
}

// Root opens every device, so the program runs as another user on a pseudo-terminal
// whose group the test sets.
TEST(PortAccess, ADeviceTheUserMayNotOpenNamesItsGroupAndTheCommand) {
  if (geteuid() != 0) GTEST_SKIP() << "needs root to run the program as another user";
  std::vector<std::string> groups;
  for (const char* name : {"uucp", "dialout", "plugdev"}) {
    if (getgrnam(name)) groups.push_back(name);
  }
  if (groups.empty()) GTEST_SKIP() << "no serial group on this system";
  // The build may lie where nobody cannot reach (a clone under a folder of mode 700):
  // nobody runs a copy from a folder anyone may enter.
  fs::path bin = harness::freshFolder();
  fs::permissions(bin, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                           fs::perms::others_read | fs::perms::others_exec);
  const fs::path reachableCopy = bin / "varnmain";
  fs::copy_file(harness::builtVarnmain(), reachableCopy);
  for (const std::string& group : groups) {
    SCOPED_TRACE(group);
    int master = -1, slave = -1;
    char name[128];
    ASSERT_EQ(openpty(&master, &slave, name, nullptr, nullptr), 0);
    ASSERT_EQ(chown(name, 0, getgrnam(group.c_str())->gr_gid), 0);
    ASSERT_EQ(chmod(name, 0660), 0);

    fs::path folder = harness::freshFolder();
    copyInstallation(folder);
    fs::permissions(folder, fs::perms::all);
    for (const auto& entry : fs::directory_iterator(folder)) {
      fs::permissions(entry.path(), fs::perms::owner_read | fs::perms::owner_write |
                                        fs::perms::group_read | fs::perms::group_write |
                                        fs::perms::others_read | fs::perms::others_write);
    }
    fs::create_symlink(name, folder / "ts940");
    {
      Varnmain vm(
          folder,
          [] {
            setenv("HOME", "/tmp", 1);
            if (setgroups(0, nullptr) != 0 || setgid(kNobody) != 0 || setuid(kNobody) != 0)
              harness::childFails("become nobody", 125);
          },
          reachableCopy.string());
      ASSERT_TRUE(vm.waitFor("I/O ERROR: COMM 1", 10s)) << vm.dump();
      vm.pump(200ms);
      std::string reason = belowTheBox(vm);
      EXPECT_TRUE(
          inOrder(reason, {(folder / "ts940").string() + ":", "permission", "denied;", "join",
                           "group", group + ":", "sudo", "usermod", "-aG", group,
                           getpwuid(kNobody)->pw_name + std::string(","), "log", "in", "again"}))
          << vm.dump();
      vm.type("\x1b");
      EXPECT_TRUE(vm.waitForExit()) << vm.dump();
    }
    fs::remove_all(folder);
    close(master);
    close(slave);
  }
  fs::remove_all(bin);
}

}  // namespace
