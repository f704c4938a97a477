/*
 * Exercises SerialPort over a pseudo-terminal: the port opens the slave by name while the test
 * plays the radio at the master end. The fixture holds a slave descriptor of its own, through
 * which a test can read back the line settings. Helpers that wait for bytes give up after a time,
 * so a broken port fails an expectation instead of hanging the run.
 */
#include "platform/posix/serial_port.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace platform::posix {
namespace {

class SerialPortTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char name[128];
    ASSERT_EQ(openpty(&master_, &slave_, name, nullptr, nullptr), 0);
    slaveName_ = name;
  }
  // Runs even when SetUp failed, hence the checks for -1. Clearing the variables keeps one test's
  // device choice out of the next.
  void TearDown() override {
    if (master_ >= 0) ::close(master_);
    if (slave_ >= 0) ::close(slave_);
    unsetenv("VARNEL_COM1");
    unsetenv("VARNEL_COM2");
  }
  void closeMaster() {
    ::close(master_);
    // Marks it closed so that TearDown does not close the same number again.
    master_ = -1;
  }
  std::string readMaster(std::size_t n) {
    std::string got;
    // One read may bring more than n bytes, and two seconds of silence end the wait with whatever
    // has come.
    while (got.size() < n) {
      pollfd p{master_, POLLIN, 0};
      if (::poll(&p, 1, 2000) <= 0) break;
      char buf[256];
      ssize_t r = ::read(master_, buf, sizeof buf);
      if (r <= 0) break;
      got.append(buf, static_cast<std::size_t>(r));
    }
    return got;
  }
  // Bytes written at the master reach the slave's queue at once, but give the line
  // discipline a moment to pass them on.
  std::size_t waitingAtLeast(SerialPort& port, std::size_t n) {
    // At most 200 rounds of 10 ms, about two seconds. On a hung-up port pollFd() is -1, which poll
    // ignores, so the round is then just a pause.
    for (int i = 0; i < 200 && port.waiting() < n; ++i) {
      pollfd p{port.pollFd(), POLLIN, 0};
      ::poll(&p, 1, 10);
    }
    return port.waiting();
  }

  int master_ = -1, slave_ = -1;
  std::string slaveName_;
};

TEST_F(SerialPortTest, DevicesComeFromTheEnvironmentOrTheFirstPorts) {
  unsetenv("VARNEL_COM1");
  unsetenv("VARNEL_COM2");
  EXPECT_EQ(SerialPort::devicePath(1), "/dev/ttyS0");
  EXPECT_EQ(SerialPort::devicePath(2), "/dev/ttyS1");
  setenv("VARNEL_COM2", "/dev/ttyUSB3", 1);
  EXPECT_EQ(SerialPort::devicePath(2), "/dev/ttyUSB3");
  EXPECT_EQ(SerialPort::devicePath(1), "/dev/ttyS0");
}

TEST_F(SerialPortTest, OpensThroughALinkWithTheLineSettings) {
  auto link = std::filesystem::temp_directory_path() / ("varnel-com1-" + std::to_string(getpid()));
  // create_symlink fails on an existing name, so a leftover from an earlier process with the same
  // id goes first.
  std::filesystem::remove(link);
  std::filesystem::create_symlink(slaveName_, link);
  setenv("VARNEL_COM1", link.c_str(), 1);

  SerialPort port;
  Status status = port.open(SerialPort::devicePath(1));
  // The open descriptor no longer needs the name. Removing it before the assertion leaves no link
  // behind when the open fails.
  std::filesystem::remove(link);
  ASSERT_TRUE(status.ok) << status.message;
  EXPECT_TRUE(port.isOpen());

  // Settings belong to the terminal, not to a descriptor, so slave_ sees what the port set on its
  // own.
  termios t{};
  ASSERT_EQ(tcgetattr(slave_, &t), 0);
  EXPECT_EQ(cfgetospeed(&t), B4800);
  EXPECT_EQ(cfgetispeed(&t), B4800);
  EXPECT_EQ(t.c_cflag & CSIZE, static_cast<tcflag_t>(CS8));
  EXPECT_TRUE(t.c_cflag & CSTOPB);
  EXPECT_FALSE(t.c_cflag & PARENB);
  EXPECT_FALSE(t.c_cflag & CRTSCTS);
  EXPECT_FALSE(t.c_iflag & (IXON | IXOFF));
  EXPECT_FALSE(t.c_lflag & (ICANON | ECHO));
  EXPECT_FALSE(t.c_oflag & OPOST);  // "fa;" must leave as it is, no newline translation
}

TEST_F(SerialPortTest, CarriesBytesBothWaysInOrder) {
  SerialPort port;
  ASSERT_TRUE(port.open(slaveName_).ok);

  // Six characters fit the pace at once: with an idle line it allows (2.29 + 100) / 2.29 ms, or 44
  // characters, so no flush() is needed.
  port.write("fa;if;");
  EXPECT_EQ(readMaster(6), "fa;if;");
  // Nothing waiting is no hang-up: the line stays usable for the next exchange.
  EXPECT_EQ(port.waiting(), 0u);
  EXPECT_FALSE(port.hungUp());

  std::string reply = "FA00014250000;\r\nIF;";
  ASSERT_EQ(::write(master_, reply.data(), reply.size()), static_cast<ssize_t>(reply.size()));
  EXPECT_EQ(waitingAtLeast(port, reply.size()), reply.size());
  EXPECT_EQ(port.read(3), "FA0");
  // The reply is 19 bytes, CR and LF included; taking 3 leaves 16 in the port's buffer.
  EXPECT_EQ(port.waiting(), reply.size() - 3);
  EXPECT_EQ(port.read(100), reply.substr(3));
  EXPECT_EQ(port.waiting(), 0u);
  port.write("fb;");
  EXPECT_EQ(readMaster(3), "fb;");
  ASSERT_EQ(::write(master_, "FB;", 3), 3);
  EXPECT_EQ(waitingAtLeast(port, 3), 3u);
}

TEST_F(SerialPortTest, KeepsAtLeast1024Characters) {
  SerialPort port;
  ASSERT_TRUE(port.open(slaveName_).ok);
  std::string burst(1500, 'x');
  // A repeating alphabet makes a lost or swapped byte visible, and 1500 bytes take the port
  // several reads of at most 512.
  for (std::size_t i = 0; i < burst.size(); ++i) burst[i] = static_cast<char>('a' + i % 26);
  ASSERT_EQ(::write(master_, burst.data(), burst.size()), static_cast<ssize_t>(burst.size()));
  EXPECT_EQ(waitingAtLeast(port, burst.size()), burst.size());
  EXPECT_EQ(port.read(burst.size()), burst);
}

TEST_F(SerialPortTest, AHungUpLineIsGoneUntilOpenedAgain) {
  SerialPort port;
  ASSERT_TRUE(port.open(slaveName_).ok);
  ::close(slave_);
  slave_ = -1;
  // With the master gone the port's read finds no data and poll reports the hang-up.
  closeMaster();

  EXPECT_EQ(port.waiting(), 0u);
  EXPECT_EQ(port.read(10), "");
  EXPECT_TRUE(port.hungUp());
  EXPECT_TRUE(port.isOpen());
  // Nothing left to wait on, so a wait cannot spin on a descriptor that is always ready.
  EXPECT_EQ(port.pollFd(), -1);
  port.write("if;");  // lost, quietly
  EXPECT_EQ(port.waiting(), 0u);
  EXPECT_TRUE(port.hungUp());
  port.close();
  EXPECT_FALSE(port.hungUp());
}

TEST_F(SerialPortTest, AMissingDeviceIsNamedInTheFailure) {
  SerialPort port;
  Status status = port.open("/dev/varnel-no-such-port");
  EXPECT_FALSE(status.ok);
  // rfind from position 0 can match only at the start, so this checks a prefix and lets further
  // advice follow.
  EXPECT_EQ(status.message.rfind("/dev/varnel-no-such-port: No such file or directory", 0), 0u)
      << status.message;
  EXPECT_FALSE(port.isOpen());
}

TEST_F(SerialPortTest, ANonTerminalIsRefused) {
  SerialPort port;
  Status status = port.open("/dev/null");
  EXPECT_FALSE(status.ok);
  EXPECT_EQ(status.message.rfind("/dev/null: ", 0), 0u) << status.message;
}

}  // namespace
}  // namespace platform::posix
