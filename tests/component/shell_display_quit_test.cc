// Shell (F8), Display (F9), Quit (F10) and the error report.

#include <gtest/gtest.h>

#include "core/error_report.h"
#include "harness/varnmain_run.h"
#include "varnmain/varnmain_commands.h"

namespace {

using harness::Ending;
using harness::VarnmainRun;
using platform::keys::character;
using platform::keys::function;
using namespace std::chrono_literals;

// Runs the program on a simulated machine, presses the function keys for Shell and Display, and
// judges the result by the screen, the commands sent, the child processes and the way the run
// ended. The ModeCommands fixture puts an installed folder in place and arranges for the start-up
// pause to be passed. A test then queues its keys, hooks and time limit, which must stand before
// run() is called, and reads the final screen afterwards. The error-report tests do without a run
// and call core::reportIfFailed directly on a bare ProgramContext.
struct ModeCommands : ::testing::Test {
  VarnmainRun vm;
  void SetUp() override {
    vm.folder.copyFixture("installed");
    vm.passStartUpPause();
  }
  // Runs the script: each step waits for a text, then presses a key.
  void at(const std::string& text, platform::KeyEvent key) { vm.pressWhenShown(text, key); }
};

TEST_F(ModeCommands, DisplayTogglesBetweenTheTwoScreens) {
  at("10)Quit", function(9));
  vm.machine.setTimeLimit(8s);
  EXPECT_EQ(vm.run(8s), Ending::Stopped);
  EXPECT_EQ(vm.text(2, 18, 19), "CURRENT MEMORY FILE");
  EXPECT_EQ(vm.text(2, 50, 19), "RESERVE MEMORY FILE");
  EXPECT_EQ(vm.text(2, 39, 8), "DEFAULT ");  // the current file's name
  EXPECT_EQ(vm.row(25).substr(0, 78),
            "1)Select 2)Freq 3)Mode 4)Incrmt 5)Copy 6)Files 7)n/a 8)Shell 9)Display 10)Quit");
  EXPECT_EQ(vm.text(11, 17, 15), "07 14.200.00 US");  // compact entries
  EXPECT_EQ(vm.text(13, 8, 2), "VA");                 // the status fills the left column
  EXPECT_EQ(vm.text(14, 2, 13), "14.250.00 USB");
}

TEST_F(ModeCommands, DisplayTwiceComesBackToTheOperatingScreen) {
  int presses = 0;
  vm.everyWait([&] {
    // The first press comes at a wait after 5s, the second at one after 5 + 1 * 3 = 8s, so the
    // memory-files screen has about three seconds to appear before Display is pressed again.
    if (presses < 2 && vm.machine.now() > 5s + presses * 3s) {
      ++presses;
      vm.machine.press(function(9));
    }
  });
  vm.machine.setTimeLimit(15s);
  EXPECT_EQ(vm.run(15s), Ending::Stopped);
  EXPECT_EQ(vm.text(2, 58, 8), "MEMORIES");
  EXPECT_EQ(vm.text(3, 5, 13), "14.250.00 USB");  // the next status filled the panels
  // Each Display switched auto-information off; the main loop switched it on again.
  auto sent = vm.machine.sentCommands();
  EXPECT_EQ(std::count(sent.begin(), sent.end(), "ai0;"), 2);
  // One more than the ai0; count: the first switching-on at the start, then one after each of the
  // two Displays.
  EXPECT_EQ(std::count(sent.begin(), sent.end(), "ai1;"), 3);
}

TEST_F(ModeCommands, ScanIsNotAvailableOnTheMemoryFilesScreen) {
  int step = 0;
  vm.everyWait([&] {
    auto now = vm.machine.now();
    if (step == 0 && vm.shows("10)Quit") && now > 5s) {
      step = 1;
      vm.machine.pressAt(now + 1s, function(9));  // to the memory-files screen
      vm.machine.pressAt(now + 3s, function(7));  // nothing
      vm.machine.pressAt(now + 5s, function(9));  // back
    }
    // Checked during the run and not after it, because a prompt opened by F7 could be gone again
    // by the time the run stops.
    EXPECT_FALSE(vm.shows("Choose (GRBMATQ):")) << vm.screenDump();
  });
  vm.machine.setTimeLimit(20s);
  EXPECT_EQ(vm.run(20s), Ending::Stopped);
  EXPECT_EQ(vm.text(2, 58, 8), "MEMORIES");
  EXPECT_EQ(vm.row(25).substr(0, 8), "1)Select");
}

TEST_F(ModeCommands, ShellHandsTheTerminalOverWithThePortClosed) {
  // Starts as true, so that a child that is not run at all fails the check below instead of
  // passing it.
  bool portOpenDuringChild = true;
  vm.machine.setChildBehaviour([&](const platform::ChildRun&) {
    portOpenDuringChild = vm.machine.serialIsOpen();
    return platform::ChildResult{true, 0, {}};
  });
  vm.machine.setShell("/bin/bash");
  at("10)Quit", function(8));
  vm.machine.setTimeLimit(10s);
  EXPECT_EQ(vm.run(10s), Ending::Stopped);
  ASSERT_EQ(vm.machine.children().size(), 1u);
  EXPECT_EQ(vm.machine.children()[0].program, "/bin/bash");
  EXPECT_FALSE(portOpenDuringChild);
  EXPECT_TRUE(vm.machine.serialIsOpen());
  EXPECT_EQ(vm.text(2, 58, 8), "MEMORIES");  // drawn afresh
  EXPECT_EQ(vm.row(25).substr(0, 8), "1)Select");
  auto sent = vm.machine.sentCommands();
  EXPECT_EQ(std::count(sent.begin(), sent.end(), "ai1;"), 2);  // on again after the shell
}

TEST_F(ModeCommands, AShellThatCannotStartIsReportedThenTheScreenComesBack) {
  vm.machine.setChildBehaviour([](const platform::ChildRun&) {
    return platform::ChildResult{false, 0, "No such file or directory"};
  });
  at("10)Quit", function(8));
  at("could not be started", character(' '));
  vm.machine.setTimeLimit(15s);
  EXPECT_EQ(vm.run(15s), Ending::Stopped);
  EXPECT_EQ(vm.text(2, 58, 8), "MEMORIES") << vm.screenDump();
}

TEST_F(ModeCommands, APortGoneAfterTheShellIsNamedAndTheProgramStartsAgain) {
  vm.machine.setChildBehaviour([&](const platform::ChildRun&) {
    // Set from inside the child, so that the opening at the start succeeds and the reopening after
    // the shell is the one that fails.
    vm.machine.setSerialOpenFailure("/dev/ttyUSB0: No such file or directory");  // unplugged
    return platform::ChildResult{true, 0, {}};
  });
  at("10)Quit", function(8));
  at("/dev/ttyUSB0: No such file or directory", character(' '));
  EXPECT_EQ(vm.run(30s), Ending::Restarted) << vm.stopReason << vm.screenDump();
  EXPECT_TRUE(vm.shows("I/O ERROR: COMM 1"));
}

TEST(ModeCommandsPlain, AfterTheShellThePlainSchemeIsDrawnWhereItIsSeen) {
  VarnmainRun vm;
  vm.folder.copyFixture("installed");
  std::string config = vm.folder.read("VARNMAIN.DEF");
  // Replacing single characters keeps the file at its length; a configuration of the wrong length
  // would be set aside at the start and the operating screen would not be reached.
  config[25] = '0';  // white on black: the plain scheme
  config[26] = '7';
  vm.folder.write("VARNMAIN.DEF", config);
  vm.passStartUpPause();
  vm.pressWhenShown("10)Quit", function(8));
  vm.machine.setTimeLimit(10s);
  EXPECT_EQ(vm.run(10s), Ending::Stopped);
  // Drawing and showing can be on different pages. If they differed here, the memories would be
  // drawn correctly but on a page the operator does not see.
  EXPECT_EQ(vm.machine.video().shownPage(), 0);
  EXPECT_EQ(vm.machine.video().drawPage(), 0);
  EXPECT_EQ(vm.text(2, 58, 8), "MEMORIES");
}

TEST(ErrorReport, NamesTheErrorTheLineAndTheDevice) {
  harness::TempFolder folder;
  platform::SimulatedMachine machine(folder.path(), nullptr);
  core::ProgramContext ctx(machine, varnmain::kCommands);
  machine.video().locate(20, 1);
  // The key must be queued beforehand: the report waits for one and then leaves by throwing
  // ProcessEnded, so control does not come back here in between.
  machine.pressAt(1s, character('x'));
  platform::Status full = platform::Status::failure("DEFAULT.MRY: No space left on device", ENOSPC);
  EXPECT_THROW(core::reportIfFailed(ctx, full, core::kSiteMemoryFile), platform::ProcessEnded);
  auto rowText = [&](int r) { return machine.video().rowText(0, r); };
  EXPECT_EQ(rowText(1).substr(0, 68),
            "An unexpected error has occurred in Varnel operation.  Please report");
  EXPECT_EQ(rowText(2).substr(0, 63),
            "conditions which have led to the error number 61 in line 61 The");
  EXPECT_EQ(rowText(3).substr(0, 47), "device name and error code are DEFAULT.MRY, 12 ");
  // The closing prompt is indented: the first 30 columns are blank and its text begins somewhere
  // in columns 31 to 40.
  EXPECT_EQ(rowText(7).substr(0, 30), std::string(30, ' '));
  EXPECT_NE(rowText(7).substr(30, 10), std::string(10, ' '));
}

TEST(ErrorReport, IsSaidLineByLineWhileAnnouncing) {
  harness::TempFolder folder;
  platform::SimulatedMachine machine(folder.path(), nullptr);
  core::ProgramContext ctx(machine, varnmain::kCommands);
  ctx.announcer.start("speak");
  machine.pressAt(1s, character('x'));
  platform::Status full = platform::Status::failure("DEFAULT.MRY: No space left on device", ENOSPC);
  EXPECT_THROW(core::reportIfFailed(ctx, full, core::kSiteMemoryFile), platform::ProcessEnded);
  std::vector<std::string> said;
  for (const auto& a : machine.announcements()) said.push_back(a.line);
  ASSERT_GE(said.size(), 3u);
  // Spoken text is tidied: the screen row has two blanks before "Please", the announcement has
  // one, and trailing blanks are dropped.
  EXPECT_EQ(said[0], "An unexpected error has occurred in Varnel operation. Please report");
  EXPECT_EQ(said[2], "device name and error code are DEFAULT.MRY, 12");
  EXPECT_EQ(said.back(), "Press any key to return to DOS command level.");
}

TEST(ErrorReport, ASuccessIsNoReport) {
  harness::TempFolder folder;
  platform::SimulatedMachine machine(folder.path(), nullptr);
  core::ProgramContext ctx(machine, varnmain::kCommands);
  // No key is queued here and no exception is expected: a success has to return at once, leaving
  // row 1 blank.
  core::reportIfFailed(ctx, platform::Status::success(), core::kSiteMemoryFile);
  EXPECT_EQ(machine.video().rowText(0, 1), std::string(80, ' '));
}

}  // namespace
