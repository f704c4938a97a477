#include "platform/posix/posix_machine.h"

#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <thread>

#include "platform/events.h"

namespace platform::posix {
namespace {

PosixMachine::Options noTerminal() {
  PosixMachine::Options options;
  options.terminal = false;
  return options;
}

// A pseudo-terminal in the radio's place: the test writes to its master end as the radio
// would, and the machine opens the other end as com2.
struct RadioPty {
  int master = -1, slave = -1;
  std::string name;
};

::testing::AssertionResult openOnPty(PosixMachine& machine, RadioPty& pty) {
  char name[128];
  if (openpty(&pty.master, &pty.slave, name, nullptr, nullptr) != 0)
    return ::testing::AssertionFailure() << "no pseudo-terminal";
  pty.name = name;
  setenv("VARNEL_COM2", name, 1);
  Status status = machine.openSerial(2);
  unsetenv("VARNEL_COM2");
  if (!status.ok) return ::testing::AssertionFailure() << status.message;
  return ::testing::AssertionSuccess();
}

TEST(PosixMachineTest, AWaitEndsWhenSerialInputArrives) {
  PosixMachine machine(noTerminal());
  RadioPty pty;
  ASSERT_TRUE(openOnPty(machine, pty));
  const int master = pty.master, slave = pty.slave;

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

// The far end closing while the program waits, as a USB adapter pulled out: the wait ends
// then, whatever its deadline, and the device stays gone until the port is opened again.
TEST(PosixMachineTest, AWaitEndsWhenThePortsDeviceGoes) {
  PosixMachine machine(noTerminal());
  RadioPty pty;
  ASSERT_TRUE(openOnPty(machine, pty));
  const int master = pty.master, slave = pty.slave;
  EXPECT_EQ(machine.serialDevice(), pty.name);
  EXPECT_FALSE(machine.serialGone());

  std::thread unplug([&] {
    std::this_thread::sleep_for(50ms);
    ::close(master);
    ::close(slave);
  });
  Micros start = machine.now();
  Micros deadline = start + 10s;
  while (!machine.serialGone() && machine.now() < deadline) machine.waitForInput(deadline);
  unplug.join();
  EXPECT_LT(machine.now() - start, 1s);
  EXPECT_TRUE(machine.serialGone());
  // Gone is no input for ever: the next wait keeps to its deadline.
  Micros again = machine.now();
  machine.waitForInput(again + 20ms);
  EXPECT_GE(machine.now(), again + 20ms);
  EXPECT_TRUE(machine.serialGone());
  machine.serialWrite("if;");  // lost
  EXPECT_EQ(machine.serialWaiting(), 0u);
  machine.closeSerial();
  EXPECT_FALSE(machine.serialGone());
}

// The reply reaches the line just after the waiter last looked and just before the wait
// takes in what the line holds: the wait must end then, not at its deadline.
TEST(PosixMachineTest, AReplyArrivingJustBeforeTheWaitEndsIt) {
  PosixMachine machine(noTerminal());
  RadioPty pty;
  ASSERT_TRUE(openOnPty(machine, pty));
  const int master = pty.master, slave = pty.slave;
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
      ASSERT_LT(machine.now() - start, 1500ms)
          << "'" << split.before << "' then '" << split.after << "', round " << round;
      ASSERT_EQ(machine.serialRead(6), "ID003;");
    }
  }
  ::close(master);
  ::close(slave);
}

// The rest of the reply reaches the line between the waiter's count and its read of that
// count: the read leaves it on the line, so that the wait sees it come and ends.
TEST(PosixMachineTest, BytesArrivingBetweenCountAndReadEndTheWait) {
  PosixMachine machine(noTerminal());
  RadioPty pty;
  ASSERT_TRUE(openOnPty(machine, pty));
  const int master = pty.master, slave = pty.slave;
  Events events(machine);

  ASSERT_EQ(::write(master, "ID0", 3), 3);
  pollfd p{slave, POLLIN, 0};
  ASSERT_EQ(::poll(&p, 1, 2000), 1);
  std::string got;
  bool restSent = false;
  Micros start = machine.now();
  bool done = events.waitUntil(
      [&] {
        std::size_t waiting = machine.serialWaiting();
        if (!restSent) {
          restSent = true;
          EXPECT_EQ(::write(master, "03;", 3), 3);
          pollfd q{slave, POLLIN, 0};
          EXPECT_EQ(::poll(&q, 1, 2000), 1);
        }
        got += machine.serialRead(waiting);
        return got.size() >= 6;
      },
      start + 3s);
  EXPECT_TRUE(done);
  EXPECT_LT(machine.now() - start, 1500ms);
  EXPECT_EQ(got, "ID003;");
  ::close(master);
  ::close(slave);
}

// The writer's side of ABurstIsPacedAtTheLineRateServingKeys, in a child whose terminal
// is the parent's pseudo-terminal. The peer reads whatever has come every 20 ms and notes
// the most it found waiting. Writes one result line to `report`.
[[noreturn]] void writeABurst(int report) {
  int peer = -1, line = -1;
  char name[128];
  if (openpty(&peer, &line, name, nullptr, nullptr) != 0) _exit(2);
  setenv("VARNEL_COM1", name, 1);
  setenv("TERM", "xterm", 1);
  std::ostringstream out;
  {
    PosixMachine machine;
    Events events(machine);
    if (!machine.openSerial(1).ok) _exit(3);
    bool writing = false, servedWhileWriting = false;
    auto f1 = events.claimKey(scan::kF1, false, [&] { servedWhileWriting = writing; });
    events.setKeyState(f1, KeyState::Enabled);

    // About three seconds of line time.
    constexpr std::size_t kTotal = 1300;
    std::string sent, got;
    for (std::size_t i = 0; sent.size() < kTotal; ++i)
      sent += "fa000" + std::to_string(10000000 + i) + ";";
    std::atomic<int> mostWaiting{0};
    std::thread reader([&] {
      char buf[1000];
      while (got.size() < sent.size()) {
        usleep(20000);
        int waiting = 0;
        if (ioctl(peer, FIONREAD, &waiting) == 0 && waiting > mostWaiting) mostWaiting = waiting;
        pollfd p{peer, POLLIN, 0};
        if (::poll(&p, 1, 0) <= 0) continue;
        ssize_t n = ::read(peer, buf, sizeof buf);
        if (n <= 0) break;
        got.append(buf, static_cast<std::size_t>(n));
      }
    });

    if (::write(report, "W", 1) != 1) _exit(4);  // the parent types F1 in a moment
    timespec cpu0{}, cpu1{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &cpu0);
    Micros start = machine.now();
    writing = true;
    for (std::size_t at = 0; at < sent.size(); at += 14) events.writeSerial(sent.substr(at, 14));
    writing = false;
    Micros took = machine.now() - start;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &cpu1);
    reader.join();
    double cpu = static_cast<double>(cpu1.tv_sec - cpu0.tv_sec) +
                 static_cast<double>(cpu1.tv_nsec - cpu0.tv_nsec) / 1e9;
    out << "served " << servedWhileWriting << " whole " << (got == sent) << " took "
        << took.count() / 1000 << " cpu " << static_cast<long>(cpu * 1000) << " waiting "
        << mostWaiting << " sent " << sent.size() << "\n";
  }
  std::string text = out.str();
  if (::write(report, text.data(), text.size()) < 0) _exit(5);
  _exit(0);
}

// A pseudo-terminal takes kilobytes before it holds a writer, and what it has taken can
// no longer be held back. The writer goes at the line's pace instead, waiting as for a
// full port: keys served, no spinning, nothing lost.
TEST(PosixMachineTest, ABurstIsPacedAtTheLineRateServingKeys) {
  int report[2];
  ASSERT_EQ(pipe(report), 0);
  int terminal = -1;
  winsize size{25, 80, 0, 0};
  pid_t child = forkpty(&terminal, nullptr, nullptr, &size);
  ASSERT_GE(child, 0);
  if (child == 0) {
    ::close(report[0]);
    writeABurst(report[1]);
  }
  ::close(report[1]);
  // Read the child's screen so that it never waits for its terminal; F1 once it writes.
  std::string result;
  auto typeAt = std::chrono::steady_clock::time_point::max();
  auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  bool reportOpen = true;
  while (reportOpen && std::chrono::steady_clock::now() < end) {
    pollfd fds[2] = {{terminal, POLLIN, 0}, {report[0], POLLIN, 0}};
    ::poll(fds, 2, 20);
    char buf[4096];
    if (fds[0].revents & POLLIN) (void)!::read(terminal, buf, sizeof buf);
    if (fds[1].revents & (POLLIN | POLLHUP)) {
      ssize_t n = ::read(report[0], buf, sizeof buf);
      if (n <= 0)
        reportOpen = false;
      else
        result.append(buf, static_cast<std::size_t>(n));
      if (result == "W") typeAt = std::chrono::steady_clock::now() + std::chrono::milliseconds(300);
    }
    if (std::chrono::steady_clock::now() >= typeAt) {
      ASSERT_EQ(::write(terminal, "\x1bOP", 3), 3);
      typeAt = std::chrono::steady_clock::time_point::max();
    }
  }
  if (reportOpen) kill(child, SIGKILL);
  int status = 0;
  waitpid(child, &status, 0);
  ::close(report[0]);
  ::close(terminal);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status << " " << result;

  std::istringstream in(result.substr(1));
  std::string word;
  int served = 0, whole = 0;
  long took = 0, cpu = 0, waiting = 0, sent = 0;
  in >> word >> served >> word >> whole >> word >> took >> word >> cpu >> word >> waiting >> word >>
      sent;
  EXPECT_EQ(served, 1) << "F1 was not served while the writer waited: " << result;
  EXPECT_EQ(whole, 1) << "the peer did not get everything, in order: " << result;
  // At 4800 baud, 11 bits a character, less the tenth of a second handed over ahead.
  EXPECT_GE(took, sent * 11 * 1000 / 4800 - 150) << result;
  // The device never held much more than that tenth of a second (44 characters); loose.
  EXPECT_LT(waiting, 150) << result;
  // Waiting is not spinning.
  EXPECT_LT(cpu, took / 4) << result;
}

// A program's own connections: a wait ends when one has something to read, or when one
// waiting to send can, and only then; the list given holds until the next.
TEST(PosixMachineTest, AWaitEndsWhenAWatchedDescriptorIsReady) {
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  PosixMachine machine(noTerminal());
  ASSERT_TRUE(machine.watchDescriptors({{fds[0], false}}));
  Micros start = machine.now();
  machine.waitForInput(start + 100ms);
  EXPECT_GE(machine.now() - start, 100ms);  // nothing to read yet

  std::thread writer([&] {
    std::this_thread::sleep_for(30ms);
    ASSERT_EQ(write(fds[1], "x", 1), 1);
  });
  start = machine.now();
  machine.waitForInput(start + 5s);
  writer.join();
  EXPECT_LT(machine.now() - start, 2s);

  ASSERT_TRUE(machine.watchDescriptors({{fds[1], true}}));  // a pipe with room: ready at once
  start = machine.now();
  machine.waitForInput(start + 5s);
  EXPECT_LT(machine.now() - start, 2s);

  ASSERT_TRUE(machine.watchDescriptors({}));  // none: the unread byte wakes nothing
  start = machine.now();
  machine.waitForInput(start + 100ms);
  EXPECT_GE(machine.now() - start, 100ms);
  close(fds[0]);
  close(fds[1]);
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
