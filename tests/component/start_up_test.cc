// varnmain from its start to the operating screen and out again, on the simulated machine.

#include <gtest/gtest.h>

#include <cstring>

#include "core/start_up.h"
#include "harness/varnmain_run.h"

namespace {

using harness::Ending;
using harness::VarnmainRun;
using platform::keys::character;
using namespace std::chrono_literals;

// Takes the program from its first command to the operating screen, or to the box or notice that
// stops it, and compares the commands sent to the radio, the screen rows and the files left in the
// folder. A test prepares the folder, the simulated radio and the keys first, then calls run(),
// whose result tells a normal end from a restart or an expired time limit. Hooks given to
// everyWait act in the middle of a run, where a flag or counter keeps them from answering the same
// screen twice. Command sequences are compared up to and including the first occurrence of a
// chosen command, by way of commandsUntil.
std::vector<std::string> commandsUntil(const std::vector<std::string>& all,
                                       const std::string& last) {
  std::vector<std::string> out;
  for (const std::string& c : all) {
    out.push_back(c);
    if (c == last) break;
  }
  return out;
}

// Puts the installed files in place but leaves the start-up pause alone: tests that go on to the
// operating screen call passStartUpPause themselves, while those about the failure box stop
// earlier.
struct Installed : ::testing::Test {
  VarnmainRun vm;
  void SetUp() override { vm.folder.copyFixture("installed"); }
};

TEST_F(Installed, StartsOnTheOperatingScreenAndQuitsCleanly) {
  vm.passStartUpPause();
  vm.pressWhenShown("10)Quit", platform::keys::function(10));
  ASSERT_EQ(vm.run(60s), Ending::Ended) << vm.stopReason << "\n" << vm.screenDump();
  EXPECT_EQ(vm.endStatus, 0);
  auto sent = vm.machine.sentCommands();
  // VFO A in use: the other VFO's mode is read, then back to VFO A.
  EXPECT_EQ(commandsUntil(sent, "fn0;"),
            (std::vector<std::string>{"id;", "if;", "fn1;", "if;", "fn0;"}));
  ASSERT_GE(sent.size(), 3u);
  EXPECT_EQ(std::vector<std::string>(sent.end() - 3, sent.end()),
            (std::vector<std::string>{"ai0;", "rx;", "lo;"}));
  EXPECT_NE(std::find(sent.begin(), sent.end(), "ai1;"), sent.end());
  for (int r = 1; r <= 25; ++r) EXPECT_EQ(vm.row(r), std::string(80, ' ')) << "row " << r;
}

TEST_F(Installed, OperatingScreenShowsTheMenuBarAndTheMemories) {
  vm.passStartUpPause();
  vm.machine.setTimeLimit(20s);
  ASSERT_EQ(vm.run(20s), Ending::Stopped);
  EXPECT_EQ(vm.row(25).substr(0, 79),
            "1)Select 2)Freq 3)Mode 4)Incrmt 5)Copy 6)Files 7)Scan 8)Shell 9)Display 10)Quit");
  // DEFAULT.MRY has 11 characters in a field of 12. Half of the one spare blank rounds down to 0,
  // so the name starts in the field's first column, 16, and the blank follows it.
  EXPECT_EQ(vm.text(10, 16, 12), "DEFAULT.MRY ");  // INT((12 - 11) / 2) + 16
  EXPECT_EQ(vm.text(2, 58, 8), "MEMORIES");
  EXPECT_EQ(vm.text(11, 45, 17), "07  14.200.00 USB");
}

TEST_F(Installed, StoredMemoryChannelReadsBothVfosAndReturns) {
  vm.radio.panel("channel 7", 0us);
  vm.radio.panel("source m", 0us);
  vm.passStartUpPause();
  vm.pressWhenShown("10)Quit", platform::keys::function(10));
  ASSERT_EQ(vm.run(60s), Ending::Ended) << vm.stopReason;
  // The first if; reports the memory channel, which tells nothing of the VFOs in full, so both are
  // selected and read in turn: fn1; if; and fn0; if;. The last fn2; puts the radio back on its
  // memory channel.
  EXPECT_EQ(commandsUntil(vm.machine.sentCommands(), "fn2;"),
            (std::vector<std::string>{"id;", "if;", "fn1;", "if;", "fn0;", "if;", "fn2;"}));
  EXPECT_EQ(vm.radio.state().source, sim::kMemory);
}

TEST_F(Installed, EmptyMemoryChannelSwitchesToVfoAFirst) {
  vm.radio.panel("channel 30", 0us);  // an empty preset
  vm.radio.panel("source m", 0us);
  ASSERT_EQ(vm.radio.state().memories[30].hz, 0);
  vm.passStartUpPause();
  vm.pressWhenShown("10)Quit", platform::keys::function(10));
  ASSERT_EQ(vm.run(60s), Ending::Ended) << vm.stopReason;
  EXPECT_EQ(commandsUntil(vm.machine.sentCommands(), "fn0;"),
            (std::vector<std::string>{"id;", "if;", "fn0;"}));
  // After the switch the radio is on VFO A, and it is treated as such.
  auto sent = vm.machine.sentCommands();
  // Indexes 3 to 6 come right after the three commands checked above. A fresh if; is asked
  // following the switch, then VFO B is read and VFO A restored, just as when the start finds VFO
  // A in use.
  EXPECT_EQ(std::vector<std::string>(sent.begin() + 3, sent.begin() + 7),
            (std::vector<std::string>{"if;", "fn1;", "if;", "fn0;"}));
}

TEST(StartUpIdentity, OnlyId003UsesTheBankedChannelForm) {
  // Both commands read channel 17. In the banked form the tens become a bank counted from 1, so 17
  // / 10 + 1 = 2 with 07 as the place in it, giving 207; the plain form is 017. Each follows
  // "mr0".
  for (auto [identity, read] :
       {std::pair{sim::Identity::id003, "mr0207;"}, std::pair{sim::Identity::id004, "mr0017;"}}) {
    VarnmainRun vm(identity);
    vm.folder.copyFixture("installed");
    vm.radio.panel("channel 17", 0us);
    vm.passStartUpPause();
    vm.pressWhenShown("10)Quit", platform::keys::function(10));
    ASSERT_EQ(vm.run(60s), Ending::Ended) << vm.stopReason;
    auto sent = vm.machine.sentCommands();
    EXPECT_NE(std::find(sent.begin(), sent.end(), read), sent.end()) << read;
    bool vbtRead = std::find(sent.begin(), sent.end(), "vb;") != sent.end();
    EXPECT_EQ(vbtRead, identity == sim::Identity::id003);
  }
}

TEST(StartUpInstallation, NoConfigurationAndNoInstallerExplainsAndEnds) {
  VarnmainRun vm;
  vm.pressWhenShown("any key to return to DOS command level.", character('x'));
  ASSERT_EQ(vm.run(60s), Ending::Ended) << vm.stopReason;
  EXPECT_TRUE(vm.machine.sentText().empty());
  EXPECT_TRUE(std::filesystem::is_empty(vm.folder.path()));  // nothing left behind
  EXPECT_TRUE(vm.machine.children().empty());
}

TEST(StartUpInstallation, ShowsTheNineLinesExactly) {
  VarnmainRun vm;
  vm.machine.setTimeLimit(5s);
  EXPECT_EQ(vm.run(5s), Ending::Stopped);
  for (int i = 0; i < 9; ++i)
    EXPECT_EQ(vm.row(i + 1).substr(0, std::strlen(core::kNoInstallerLines[i])),
              core::kNoInstallerLines[i]);
}

TEST(StartUpInstallation, WrongLengthMemoryFileIsSetAsideAndTheInstallerRuns) {
  VarnmainRun vm;
  vm.folder.copyFixture("installed");
  std::string good = vm.folder.read("DEFAULT.MRY");
  vm.folder.write("DEFAULT.MRY", good + "x");  // 681 bytes
  vm.machine.setInstaller("/usr/local/bin/varninst");
  vm.machine.setChildBehaviour([&](const platform::ChildRun&) {
    vm.folder.write("DEFAULT.MRY", good);  // the installer reads the memories anew
    return platform::ChildResult{true, 0, {}};
  });
  vm.pressWhenShown("Press any key to run the installation program", character(' '));
  vm.passStartUpPause();
  vm.pressWhenShown("10)Quit", platform::keys::function(10));
  ASSERT_EQ(vm.run(60s), Ending::Ended) << vm.stopReason << vm.screenDump();
  ASSERT_EQ(vm.machine.children().size(), 1u);
  EXPECT_EQ(vm.machine.children()[0].program, "/usr/local/bin/varninst");
  EXPECT_EQ(vm.folder.read("DEFAULT.MRY.BAD"), good + "x");  // kept, not lost
  EXPECT_EQ(vm.machine.sentCommands().front(), "id;");
}

TEST(StartUpInstallation, WrongLengthConfigurationIsSetAsideEmptyOneDeleted) {
  // The first case has content worth keeping and must turn up unchanged under .BAD; the second has
  // none, so no .BAD file may appear. No installer is set, so the notice is still on the screen
  // when the limit expires.
  for (std::string bytes : {std::string("1DEFAULT                 17120"), std::string()}) {
    VarnmainRun vm;
    vm.folder.copyFixture("installed");
    vm.folder.write("VARNMAIN.DEF", bytes);
    vm.machine.setTimeLimit(5s);
    EXPECT_EQ(vm.run(5s), Ending::Stopped);
    EXPECT_TRUE(vm.shows("has not been completely installed, and the"));
    EXPECT_FALSE(vm.folder.exists("VARNMAIN.DEF"));
    EXPECT_EQ(vm.folder.exists("VARNMAIN.DEF.BAD"), !bytes.empty());
    if (!bytes.empty()) {
      EXPECT_EQ(vm.folder.read("VARNMAIN.DEF.BAD"), bytes);
    }
  }
}

TEST_F(Installed, SilentRadioShowsTheFailureBoxAndEscEndsWithTheClosingCommands) {
  vm.radio.panel("silent on", 0us);
  vm.pressWhenShown("or ESC for DOS exit.", platform::keys::esc);
  ASSERT_EQ(vm.run(60s), Ending::Ended) << vm.stopReason;
  // As Quit ends, so that a radio left transmitting is brought back to receive.
  EXPECT_EQ(vm.machine.sentCommands(), (std::vector<std::string>{"id;", "ai0;", "rx;", "lo;"}));
  EXPECT_FALSE(vm.machine.serialIsOpen());
  for (int r = 1; r <= 25; ++r) EXPECT_EQ(vm.row(r), std::string(80, ' '));
}

TEST_F(Installed, FailureBoxAppearsThreeSecondsAfterTheCommand) {
  vm.radio.panel("silent on", 0us);
  // The limit leaves 100 ms after the three seconds of waiting for an answer to id;. A box that
  // came later would not be on the screen when the run stops.
  vm.machine.setTimeLimit(3100ms);
  EXPECT_EQ(vm.run(3100ms), Ending::Stopped);
  EXPECT_TRUE(vm.shows("I/O ERROR: COMM 1"));
  EXPECT_TRUE(vm.shows("The TS-940S does not"));
  ASSERT_GE(vm.machine.beeps().size(), 3u);
  auto firstBeep = vm.machine.beeps()[0];
  EXPECT_GE(firstBeep, 3s);
  EXPECT_LT(firstBeep, 3100ms);
}

TEST_F(Installed, AnyOtherKeyInTheFailureBoxStartsAgain) {
  vm.radio.panel("silent on", 0us);
  bool answered = false;
  vm.everyWait([&] {
    // The box beeps three times when it appears.
    if (!answered && vm.machine.beeps().size() == 3 && vm.shows("or ESC for DOS exit.")) {
      answered = true;
      vm.radio.panel("silent off", vm.machine.now());
      vm.machine.pressAt(vm.machine.now() + 1s, character(' '));
    }
  });
  vm.machine.setTimeLimit(30s);
  EXPECT_EQ(vm.run(30s), Ending::Stopped);
  // After the key the start-up carried on to its next check and began again with "id;".
  auto sent = vm.machine.sentCommands();
  ASSERT_GE(sent.size(), 3u);
  EXPECT_EQ(sent[0], "id;");
  EXPECT_EQ(sent[1], "if;");
  EXPECT_EQ(sent[2], "id;");
  EXPECT_TRUE(vm.shows("Press any key to continue to run")) << vm.screenDump();
  EXPECT_EQ(vm.machine.serialOpens().size(), 2u);  // the port was closed and opened again
}

TEST_F(Installed, SerialPortThatCannotBeOpenedIsNamedInTheBox) {
  vm.machine.setSerialOpenFailure("/dev/ttyUSB7: No such file or directory");
  int boxes = 0;
  vm.everyWait([&] {
    // Three beeps belong to each box, so the first is recognised at 3 * (0 + 1) = 3 and the second
    // at 6. The counter goes up before the key is chosen: boxes is 1 for the first box, which gets
    // a blank, and 2 for the second, which gets Esc.
    if (vm.machine.beeps().size() == 3u * (boxes + 1) &&
        vm.shows("/dev/ttyUSB7: No such file or directory") && vm.shows("I/O ERROR: COMM 1")) {
      ++boxes;
      // Any key tries again (and fails again); Esc ends.
      vm.machine.pressAt(vm.machine.now() + 1s, boxes == 1 ? character(' ') : platform::keys::esc);
    }
  });
  ASSERT_EQ(vm.run(60s), Ending::Ended) << vm.stopReason << vm.screenDump();
  EXPECT_EQ(boxes, 2);
  EXPECT_EQ(vm.machine.serialOpens().size(), 2u);
  EXPECT_TRUE(vm.machine.sentText().empty());
}

// The configuration names no port there is: no port is opened, nothing is sent.
TEST(StartUpPort, ADigitOtherThanOneOrTwoIsNamedInTheBox) {
  for (char digit : {'0', '3', 'A', ' '}) {
    SCOPED_TRACE(std::string("port digit '") + digit + "'");
    VarnmainRun vm;
    vm.folder.copyFixture("installed");
    std::string config = vm.folder.read("VARNMAIN.DEF");
    config[0] = digit;
    vm.folder.write("VARNMAIN.DEF", config);
    const std::string line = std::string("The configuration names port ") + digit +
                             "; run varninst to choose port 1 or 2";
    int boxes = 0;
    vm.everyWait([&] {
      if (vm.machine.beeps().size() == 3u * (boxes + 1) && vm.shows(line) &&
          vm.shows(std::string("I/O ERROR: COMM ") + digit)) {
        ++boxes;
        // Any key tries again (and is refused again); Esc ends.
        vm.machine.pressAt(vm.machine.now() + 1s,
                           boxes == 1 ? character('x') : platform::keys::esc);
      }
    });
    ASSERT_EQ(vm.run(60s), Ending::Ended) << vm.stopReason << vm.screenDump();
    EXPECT_EQ(boxes, 2);
    // Unlike a device that fails to open, where each attempt is recorded, a wrong port digit is
    // refused before an opening is attempted.
    EXPECT_TRUE(vm.machine.serialOpens().empty());
    EXPECT_TRUE(vm.machine.sentText().empty());
    EXPECT_EQ(vm.folder.read("VARNMAIN.DEF"),
              config);  // the configuration is the installer's to mend
    for (int r = 1; r <= 25; ++r) EXPECT_EQ(vm.row(r), std::string(80, ' '));
  }
}

TEST_F(Installed, ALongReasonForAnUnopenedPortIsBrokenIntoRowsBelowTheBox) {
  const std::string device = "/dev/serial/by-id/usb-FTDI_FT232R_USB_UART_A10KXYZ1-if00-port0";
  vm.machine.setSerialOpenFailure(device +
                                  ": permission denied; join group dialout: sudo "
                                  "usermod -aG dialout ann, then log in again");
  std::vector<std::string> rows;
  vm.everyWait([&] {
    if (rows.empty() && vm.shows("or ESC for DOS exit.")) {
      // The rows are copied while the box is up, because Esc blanks the whole screen. Filling them
      // also keeps this hook from acting a second time.
      for (int r = 16; r <= 18; ++r) rows.push_back(vm.text(r, 1, 80));
      vm.machine.pressAt(vm.machine.now() + 1s, platform::keys::esc);
    }
  });
  ASSERT_EQ(vm.run(60s), Ending::Ended) << vm.stopReason << vm.screenDump();
  ASSERT_EQ(rows.size(), 3u);
  // Broken before a space, each row centred with a blank either side.
  const std::string expected[] = {
      device + ": permission",
      "denied; join group dialout: sudo usermod -aG dialout ann, then log in again"};
  for (int i = 0; i < 2; ++i) {
    // The first row has 74 characters, so its leading blank is in column 41 - 37 = 4 and the text
    // in 5 to 78. The second has 75, and 75 / 2 is also 37, so it starts in the same column and
    // its trailing blank falls in column 80. Adding " denied;" to the first row would make 82, too
    // wide for the screen.
    std::size_t column = 41 - expected[i].size() / 2;  // 1-based, of the leading blank
    EXPECT_EQ(rows[i].substr(column - 1, expected[i].size() + 2), " " + expected[i] + " ")
        << rows[i];
  }
}

TEST_F(Installed, ABrokenStatusInTheMainLoopRestartsTheProgramAfterTheBox) {
  vm.passStartUpPause();
  bool broken = false;
  vm.everyWait([&] {
    if (!broken && vm.shows("10)Quit") && vm.machine.now() > 5s) {
      broken = true;
      // The cut has to be set before the dial is turned: with auto-information on, turning it
      // makes the radio send a status, and that is the one to be broken off.
      vm.radio.panel("cut 20", vm.machine.now());  // the next status stops after 20 characters
      vm.radio.panel("dial a +1", vm.machine.now());
    }
  });
  vm.pressWhenShown("or ESC for DOS exit.", character(' '));
  // Once the main loop has been reached, a key in the box ends the run as Restarted; during the
  // start-up the same answer begins again within the run.
  EXPECT_EQ(vm.run(60s), Ending::Restarted) << vm.stopReason << vm.screenDump();
  EXPECT_FALSE(vm.machine.serialIsOpen());
}

TEST_F(Installed, TerminationSignalQuitsLikeQuit) {
  vm.passStartUpPause();
  vm.machine.signalTerminationAt(10s);
  ASSERT_EQ(vm.run(60s), Ending::Ended) << vm.stopReason;
  auto sent = vm.machine.sentCommands();
  EXPECT_EQ(std::vector<std::string>(sent.end() - 3, sent.end()),
            (std::vector<std::string>{"ai0;", "rx;", "lo;"}));
}

TEST_F(Installed, DisplayPressedWhileTransmittingRunsOnceAfterwards) {
  vm.passStartUpPause();
  int step = 0;
  platform::Micros began{0};
  vm.everyWait([&] {
    auto now = vm.machine.now();
    if (step == 0 && vm.shows("10)Quit") && now > 5s) {
      step = 1;
      began = now;
      vm.radio.panel("tx on", now);
      vm.machine.pressAt(now + 1s, platform::keys::function(9));
      vm.machine.pressAt(now + 2s, platform::keys::function(9));
    } else if (step == 1 && now >= began + 3s) {
      // Three seconds on, both presses of F9 have arrived, at one and two seconds, and the radio
      // is still transmitting, so Display must not have run yet.
      step = 2;
      EXPECT_TRUE(vm.shows("10)Quit")) << "Display ran while transmitting";
      // The first six labels with their blanks take 9 + 7 + 7 + 9 + 7 + 8 = 47 characters, so the
      // seventh starts at offset 47. It reads 7)Scan on the operating screen and 7)n/a on the
      // memory-files screen.
      EXPECT_EQ(vm.row(25).substr(47, 6), "7)Scan");
      vm.radio.panel("tx off", now);
    }
  });
  vm.machine.setTimeLimit(15s);
  EXPECT_EQ(vm.run(15s), Ending::Stopped);
  // Proves that the checks inside the hook were reached; had the step stayed at 0 or 1, they would
  // have been skipped without a failure.
  EXPECT_EQ(step, 2);
  // Shown once: the memory-files screen (twice would have brought the operating one back).
  EXPECT_TRUE(vm.shows("CURRENT MEMORY FILE")) << vm.screenDump();
  EXPECT_EQ(vm.row(25).substr(47, 5), "7)n/a");
}

}  // namespace
