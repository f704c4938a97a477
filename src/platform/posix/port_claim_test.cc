// The port taken for ourselves, the line's handshake as the device keeps it, and the
// reasons an open fails, on real pseudo-terminals.

#include "platform/posix/port_claim.h"

#include <fcntl.h>
#include <grp.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/posix/port_problem.h"
#include "platform/posix/serial_port.h"

namespace platform::posix {
namespace {

namespace fs = std::filesystem;

// Gives each test its own pseudo-terminal. The ports under test open the slave by name, while the
// fixture keeps both ends open throughout, so the line's state outlives a closed port and can
// still be read through slave_.
class PortClaimTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char name[128];
    ASSERT_EQ(openpty(&master_, &slave_, name, nullptr, nullptr), 0);
    slaveName_ = name;
  }
  void TearDown() override {
    ::close(master_);
    ::close(slave_);
    // The environment belongs to the whole process, so a handshake set by one test would otherwise
    // reach the next one's open.
    unsetenv("VARNEL_HANDSHAKE");
  }
  // Asks the line itself, through the fixture's own descriptor, whether the exclusive mode is on.
  bool exclusive() {
    int on = -1;
    EXPECT_EQ(::ioctl(slave_, TIOCGEXCL, &on), 0);
    return on != 0;
  }
  int master_ = -1, slave_ = -1;
  std::string slaveName_;
};

// flock locks belong to an open file description, not to a process, so two ports within this one
// process get in each other's way just as two programs would.
TEST_F(PortClaimTest, ASecondOpenIsRefusedAsInUseUntilTheFirstCloses) {
  SerialPort first, second;
  ASSERT_TRUE(first.open(slaveName_).ok);
  EXPECT_TRUE(exclusive());

  Status refused = second.open(slaveName_);
  EXPECT_FALSE(refused.ok);
  EXPECT_FALSE(second.isOpen());
  // The lock is our own, so /proc/locks names this process.
  std::string comm;
  std::getline(std::ifstream("/proc/self/comm"), comm);
  EXPECT_EQ(refused.message,
            slaveName_ + ": in use by process " + std::to_string(getpid()) + " (" + comm + ")");

  first.close();
  // The fixture's slave_ keeps the line alive, so the exclusive mode would remain after the close
  // if it were not taken off.
  EXPECT_FALSE(exclusive()) << "a closed port must let others open the line again";
  EXPECT_TRUE(second.open(slaveName_).ok);
  EXPECT_TRUE(exclusive());
}

// Root passes TIOCEXCL, so the other user is a child that has given root up.
TEST_F(PortClaimTest, AnotherUsersOpenIsStoppedByTheExclusiveMode) {
  if (geteuid() != 0) GTEST_SKIP() << "needs root to become another user";
  // Lets every user through the file permissions, so that a refusal can only come from the
  // exclusive mode.
  ASSERT_EQ(chmod(slaveName_.c_str(), 0666), 0);
  SerialPort ours;
  ASSERT_TRUE(ours.open(slaveName_).ok);
  // The child reports through this pipe: first the errno of its plain open as an int, then the
  // text of SerialPort's refusal.
  int report[2];
  ASSERT_EQ(pipe(report), 0);
  pid_t child = fork();
  // The child leaves through _exit on each path, so it neither carries on with the remaining tests
  // nor flushes output buffers copied from the parent.
  if (child == 0) {
    // The order matters: once setuid has given root up, the process may no longer change its
    // groups. Status 125 tells a failure here from one in the test proper.
    if (setgroups(0, nullptr) != 0 || setgid(65534) != 0 || setuid(65534) != 0) _exit(125);
    // A bare open without SerialPort shows that the kernel refuses by itself, even for a program
    // that never looks at the flock.
    int fd = ::open(slaveName_.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
    int error = fd < 0 ? errno : 0;
    SerialPort theirs;
    std::string message = theirs.open(slaveName_).message;
    if (::write(report[1], &error, sizeof error) < 0 ||
        ::write(report[1], message.data(), message.size()) < 0)
      _exit(1);
    _exit(0);
  }
  ::close(report[1]);
  int error = 0;
  // Waits until the child has written. The parent's own write end is closed by now, so a child
  // that dies early ends the read instead of leaving it hanging.
  ASSERT_EQ(::read(report[0], &error, sizeof error), static_cast<ssize_t>(sizeof error));
  char buf[256];
  ssize_t n = ::read(report[0], buf, sizeof buf);
  ::close(report[0]);
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  EXPECT_EQ(error, EBUSY) << "the plain open got through";
  // A failed read returns -1, which is raised to 0 so that the message is empty and not of a huge
  // length.
  std::string message(buf, static_cast<std::size_t>(std::max<ssize_t>(n, 0)));
  // rfind from position 0 tests for a prefix, since the process name still follows. The pid is the
  // parent's, as it holds the port.
  EXPECT_EQ(message.rfind(slaveName_ + ": in use by process " + std::to_string(getpid()), 0), 0u)
      << message;

  ours.close();  // and then the line is theirs to open
  child = fork();
  if (child == 0) {
    if (setgroups(0, nullptr) != 0 || setgid(65534) != 0 || setuid(65534) != 0) _exit(125);
    SerialPort theirs;
    // This time the exit status alone carries the result: 0 when the open succeeded.
    _exit(theirs.open(slaveName_).ok ? 0 : 1);
  }
  waitpid(child, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
}

TEST_F(PortClaimTest, TheHandshakeIsSetAndReadBack) {
  struct Case {
    const char* value;  // nullptr: unset
    bool rtsCts;
  };
  // Unset, empty and "none" must all mean no flow control; only "rtscts" turns it on.
  const Case cases[] = {{nullptr, false}, {"", false}, {"none", false}, {"rtscts", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value ? c.value : "(unset)");
    if (c.value)
      setenv("VARNEL_HANDSHAKE", c.value, 1);
    else
      unsetenv("VARNEL_HANDSHAKE");
    SerialPort port;
    Status status = port.open(slaveName_);
    ASSERT_TRUE(status.ok) << status.message;
    termios t{};
    // Terminal settings belong to the line and not to a descriptor, so slave_ sees what the port
    // has set, as the pseudo-terminal stored it.
    ASSERT_EQ(tcgetattr(slave_, &t), 0);
    EXPECT_EQ((t.c_cflag & CRTSCTS) != 0, c.rtsCts);
    EXPECT_FALSE(t.c_iflag & (IXON | IXOFF));
    EXPECT_EQ(cfgetospeed(&t), B4800);
  }
}

TEST_F(PortClaimTest, AnUnknownHandshakeIsRefusedAndTheLineLeftAlone) {
  // "RTSCTS " shows that the value is compared exactly: neither capitals nor a trailing blank are
  // forgiven.
  for (const char* value : {"xonxoff", "RTSCTS ", "hardware"}) {
    SCOPED_TRACE(value);
    setenv("VARNEL_HANDSHAKE", value, 1);
    SerialPort port;
    Status status = port.open(slaveName_);
    EXPECT_FALSE(status.ok);
    EXPECT_EQ(status.message,
              std::string("VARNEL_HANDSHAKE=") + value + " is not known: use none or rtscts");
    // A refused open must not leave the line in exclusive mode, or other programs would be kept
    // out by a port nobody uses.
    EXPECT_FALSE(exclusive());
  }
}

TEST(PortHolder, ProcLocksNamesTheFlockHolderOfThatFileOnly) {
  // All but the fifth line miss device 00:19, inode 7 in one respect: the kind of lock, the file
  // system, the inode, or being only a waiter. So 4713 is the sole right answer for it.
  const std::string locks =
      "1: POSIX  ADVISORY  WRITE 900 00:19:7 0 EOF\n"      // a record lock, not ours
      "2: FLOCK  ADVISORY  WRITE 4711 00:1a:7 0 EOF\n"     // another file system
      "3: FLOCK  ADVISORY  WRITE 4712 00:19:8 0 EOF\n"     // another inode
      "3: -> FLOCK  ADVISORY  WRITE 5000 00:19:7 0 EOF\n"  // a waiter
      "4: FLOCK  ADVISORY  WRITE 4713 00:19:7 0 EOF\n"
      "5: OFDLCK ADVISORY  READ  -1 00:19:7 0 EOF\n";
  EXPECT_EQ(flockHolderIn(locks, 0, 0x19, 7), 4713);
  EXPECT_EQ(flockHolderIn(locks, 0, 0x19, 8), 4712);
  EXPECT_EQ(flockHolderIn(locks, 0, 0x1a, 7), 4711);
  EXPECT_EQ(flockHolderIn(locks, 0, 0x19, 9), std::nullopt);
  EXPECT_EQ(flockHolderIn("", 0, 0x19, 7), std::nullopt);
  // Lines with too few words are skipped without reading columns they do not have.
  EXPECT_EQ(flockHolderIn("garbage\n4: FLOCK x\n", 0, 0x19, 7), std::nullopt);
}

TEST(PortProblem, PermissionAdviceNamesTheGroupAndTheCommand) {
  // The last argument decides the advice: false gives the command for joining the group, true only
  // asks for a new login.
  EXPECT_EQ(permissionAdvice("uucp", "ann", false),
            "permission denied; join group uucp: sudo usermod -aG uucp ann, then log in again");
  EXPECT_EQ(permissionAdvice("dialout", "ann", true),
            "permission denied; log in again to use group dialout");
}

TEST(PortProblem, TheSerialDevicesPresentAreListed) {
  // The pid in the name keeps test runs going on at the same time out of each other's folder.
  fs::path dev = fs::temp_directory_path() / ("varnel-dev-" + std::to_string(getpid()));
  fs::remove_all(dev);
  fs::create_directories(dev / "serial" / "by-id");
  // Ordinary files serve as devices here. ttyS0, tty and null are there to be left out of the
  // list.
  for (const char* name : {"ttyUSB1", "ttyS0", "ttyACM0", "ttyUSB0", "tty", "null"}) {
    std::ofstream(dev / name).put('x');
  }
  // The target is relative to the folder holding the link, so two steps up from serial/by-id lead
  // to ttyUSB0 in dev.
  fs::create_symlink("../../ttyUSB0", dev / "serial" / "by-id" / "usb-FTDI_FT232R-if00-port0");
  std::vector<std::string> present = serialDevices(dev);
  // The order is part of the check: names sorted within each group, with the by-id link last even
  // though it leads to a device already listed.
  const std::vector<std::string> expected = {
      (dev / "ttyACM0").string(), (dev / "ttyUSB0").string(), (dev / "ttyUSB1").string(),
      (dev / "serial/by-id/usb-FTDI_FT232R-if00-port0").string()};
  EXPECT_EQ(present, expected);
  EXPECT_EQ(devicesPresentText({"/dev/ttyUSB0", "/dev/ttyACM0"}),
            "present: /dev/ttyUSB0 /dev/ttyACM0");
  EXPECT_EQ(devicesPresentText({}), "no USB serial devices are present");

  // A missing device's reason ends with what is there instead.
  SerialPort port;
  // The expected text is built from the devices really present, so the test passes on machines
  // with and without USB serial adapters.
  EXPECT_EQ(port.open("/dev/varnel-no-such-port").message,
            "/dev/varnel-no-such-port: No such file or directory; " +
                devicesPresentText(serialDevices()));

  // Removes what was listed and leaves ttyS0, tty and null behind, so the empty result shows again
  // that these do not count.
  fs::remove_all(dev / "serial");
  for (const char* name : {"ttyUSB1", "ttyACM0", "ttyUSB0"}) fs::remove(dev / name);
  EXPECT_TRUE(serialDevices(dev).empty());
  fs::remove_all(dev);
}

}  // namespace
}  // namespace platform::posix
