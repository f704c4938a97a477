#include "platform/posix/posix_machine.h"

#include <poll.h>
#include <pty.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <string>

#include "platform/events.h"

namespace platform::posix {
namespace {

PosixMachine::Options noTerminal() {
  PosixMachine::Options options;
  options.terminal = false;
  return options;
}

TEST(PosixMachineTest, AWaitEndsWhenSerialInputArrives) {
  int master = -1, slave = -1;
  char name[128];
  ASSERT_EQ(openpty(&master, &slave, name, nullptr, nullptr), 0);
  setenv("VARNEL_COM2", name, 1);
  PosixMachine machine(noTerminal());
  Status status = machine.openSerial(2);
  unsetenv("VARNEL_COM2");
  ASSERT_TRUE(status.ok) << status.message;

  ASSERT_EQ(::write(master, "ID003;", 6), 6);
  Micros deadline = machine.now() + 60s;
  while (machine.serialWaiting() < 6 && machine.now() < deadline) machine.waitForInput(deadline);
  EXPECT_LT(machine.now(), deadline);
  // Bytes already taken in are no new input: a pause with them in the buffer still pauses.
  Micros pauseStart = machine.now();
  machine.waitForInput(pauseStart + 20ms);
  EXPECT_GE(machine.now(), pauseStart + 20ms);
  EXPECT_EQ(machine.serialRead(6), "ID003;");

  // A hung-up line leaves a wait to its deadline rather than waking it for ever.
  ::close(master);
  ::close(slave);
  EXPECT_EQ(machine.serialWaiting(), 0u);
  Micros start = machine.now();
  machine.waitForInput(start + 20ms);
  EXPECT_GE(machine.now(), start + 20ms);
  EXPECT_FALSE(machine.pollKey().has_value());
}

// The reply reaches the line just after the waiter last looked and just before the wait
// takes in what the line holds: the wait must end then, not at its deadline.
TEST(PosixMachineTest, AReplyArrivingJustBeforeTheWaitEndsIt) {
  int master = -1, slave = -1;
  char name[128];
  ASSERT_EQ(openpty(&master, &slave, name, nullptr, nullptr), 0);
  setenv("VARNEL_COM2", name, 1);
  PosixMachine machine(noTerminal());
  Status status = machine.openSerial(2);
  unsetenv("VARNEL_COM2");
  ASSERT_TRUE(status.ok) << status.message;
  Events events(machine);

  struct Split {
    std::string before, after;  // written before the first look, and just after it
  };
  for (const Split& split : {Split{"", "ID003;"}, Split{"ID0", "03;"}, Split{"ID003", ";"}}) {
    for (int round = 0; round < 40; ++round) {
      if (!split.before.empty()) {
        ASSERT_EQ(::write(master, split.before.data(), split.before.size()),
                  static_cast<ssize_t>(split.before.size()));
        pollfd p{slave, POLLIN, 0};
        ASSERT_EQ(::poll(&p, 1, 2000), 1);
      }
      bool answered = false;
      Micros start = machine.now();
      bool done = events.waitUntil(
          [&] {
            if (machine.serialWaiting() >= 6) return true;
            if (!answered) {
              answered = true;
              EXPECT_EQ(::write(master, split.after.data(), split.after.size()),
                        static_cast<ssize_t>(split.after.size()));
              // The other descriptor of the same line sees the bytes without taking them.
              pollfd p{slave, POLLIN, 0};
              EXPECT_EQ(::poll(&p, 1, 2000), 1);
            }
            return false;
          },
          start + 3s);
      ASSERT_TRUE(done) << "'" << split.before << "' then '" << split.after << "', round " << round;
      ASSERT_LT(machine.now() - start, 1500ms) << "'" << split.before << "' then '" << split.after
                                               << "', round " << round;
      ASSERT_EQ(machine.serialRead(6), "ID003;");
    }
  }
  ::close(master);
  ::close(slave);
}

TEST(PosixMachineTest, OpenFailureNamesTheDevice) {
  setenv("VARNEL_COM1", "/dev/varnel-missing", 1);
  PosixMachine machine(noTerminal());
  Status status = machine.openSerial(1);
  unsetenv("VARNEL_COM1");
  EXPECT_FALSE(status.ok);
  EXPECT_EQ(status.message.rfind("/dev/varnel-missing: No such file or directory", 0), 0u)
      << status.message;
  EXPECT_FALSE(machine.serialIsOpen());
}

TEST(PosixMachineTest, TerminationSignalIsRecordedAndWakesAWait) {
  EXPECT_EXIT(
      {
        PosixMachine machine(noTerminal());
        if (machine.terminationRequested()) std::_Exit(2);
        std::raise(SIGTERM);
        machine.waitForInput(machine.now() + 60s);
        std::_Exit(machine.terminationRequested() ? 0 : 3);
      },
      ::testing::ExitedWithCode(0), "");
}

[[noreturn]] void restartWithNoTests() {
  char arg0[] = "unit_tests";
  char arg1[] = "--gtest_filter=NoSuchTest.None";
  char* argv[] = {arg0, arg1};
  PosixMachine::setArguments(2, argv);
  PosixMachine(noTerminal()).restartProcess();
}

TEST(PosixMachineTest, EndAndRestartTheProcess) {
  EXPECT_EXIT(PosixMachine(noTerminal()).endProcess(7), ::testing::ExitedWithCode(7), "");
  // Started afresh, the test program itself runs again with the kept arguments.
  EXPECT_EXIT(restartWithNoTests(), ::testing::ExitedWithCode(0), "");
}

TEST(PosixMachineTest, ChildrenRunWithoutATerminal) {
  PosixMachine machine(noTerminal());
  ChildResult result = machine.runChild("/bin/sh", {"-c", "exit 5"});
  EXPECT_TRUE(result.started);
  EXPECT_EQ(result.exitCode, 5);
}

}  // namespace
}  // namespace platform::posix
