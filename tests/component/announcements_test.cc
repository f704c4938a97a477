// Announcements on a whole varnmain with a recorded announcer: the front panel, the
// commands, a scan stop and the failure box, each with the exact lines it gives.

#include <gtest/gtest.h>

#include "harness/key_script.h"
#include "harness/varnmain_run.h"

namespace {

using harness::KeyScript;
using harness::VarnmainRun;
using Lines = std::vector<std::string>;
using platform::Micros;
using namespace std::chrono_literals;

// Each test gets a fresh VarnmainRun. The folder and the environment are set before the test calls
// run, so the program finds both when it starts; a test that needs another announcer or radio
// state sets it before running as well.
struct Announcements : ::testing::Test {
  VarnmainRun vm;
  void SetUp() override {
    vm.folder.copyFixture("installed");
    vm.machine.setEnvironment("VARNEL_ANNOUNCE", "speak");
  }
  // The lines said from `from` on (virtual time).
  Lines saidFrom(Micros from, Micros to = platform::kForever) const {
    // The window includes `from` and excludes `to`, so a line that falls on the border of two
    // adjoining windows is counted in the later one alone.
    Lines out;
    for (const auto& a : vm.machine.announcements())
      if (a.at >= from && a.at < to) out.push_back(a.line);
    return out;
  }
};

TEST_F(Announcements, StartsTheCommandOnceAndSaysTheTitleScreenAndWhereTheRadioIs) {
  KeyScript script(vm);
  script.idleThen("");
  vm.run(5s);
  EXPECT_EQ(vm.machine.announcerCommand(), "speak");
  // The window is the whole run, so the list must match exactly: a line said twice, or one more
  // line within the five seconds, fails the test.
  EXPECT_EQ(
      saidFrom(Micros(0)),
      (Lines{
          "Varnel. Keyboard control for the TS-940S. F1 to F10 run the commands named on the "
          "bottom "
          "line. Up and Down tune the frequency, Left and Right the RIT or XIT offset, Page Down "
          "switches transmit and receive.",
          "Other programs: Hamlib NET rigctl on 127.0.0.1:4532",
          "Press any key to continue to run the TS-940S from the keyboard.", "VFO A",
          "14.250 MHz USB"}));
}

// The actions build on one another, so their order matters. An offset of +1200 is silent while RIT
// and XIT are both off, then "rit on" tells it as plus 1.20 kHz. After -50 the "xit on" row gives
// the same minus 0.05 kHz, as both use one offset. The dial's +10 raises 14.250 MHz by 100 Hz,
// which is 10 Hz a step.
TEST_F(Announcements, FrontPanelChangesInWords) {
  struct Action {
    const char* panel;
    Lines said;
  } actions[] = {
      {"split on", {"Split on"}},
      {"split off", {"Split off"}},
      {"mode 3", {"14.250 MHz CW"}},
      {"dial a +10", {"14.2501 MHz CW"}},
      {"offset +1200", {}},
      {"rit on", {"RIT on, plus 1.20 kHz"}},
      {"offset -50", {"offset minus 0.05 kHz"}},
      {"rit off", {"RIT off"}},
      {"xit on", {"XIT on, minus 0.05 kHz"}},
      {"xit off", {"XIT off"}},
      {"tx on", {"Transmit"}},
      {"tx off", {"Receive"}},
      {"source b", {"VFO B", "7.050 MHz LSB"}},
      {"source m", {"Memory", "channel 00, 1.840 MHz LSB"}},
      {"channel 12", {"channel 12, 14.230 MHz USB"}},
      {"channel 30", {"channel 30, empty"}},
  };
  // Action i is due at 4 s + 2 s * i, and its lines are looked for in the two seconds from there.
  // With 16 actions the last is due at 34 s and its window closes at 36 s; the run goes on to 37
  // s.
  constexpr Micros kStart = 4s, kSpacing = 2s;
  std::size_t next = 0;
  vm.passStartUpPause();
  vm.everyWait([&] {
    // At most one action is done in a call, and `next` moves on with it, so none is repeated or
    // skipped when a wait ends later than the due time.
    if (next < std::size(actions) &&
        vm.machine.now() >= kStart + kSpacing * static_cast<int>(next)) {
      vm.radio.panel(actions[next].panel, vm.machine.now());
      ++next;
    }
  });
  vm.run(kStart + kSpacing * static_cast<int>(std::size(actions)) + 1s);
  // Without this check a run that stopped early would still pass the rows that expect no lines,
  // such as "offset +1200".
  ASSERT_EQ(next, std::size(actions));
  for (std::size_t i = 0; i < std::size(actions); ++i) {
    Micros from = kStart + kSpacing * static_cast<int>(i);
    EXPECT_EQ(saidFrom(from, from + kSpacing), actions[i].said) << actions[i].panel;
  }
}

TEST_F(Announcements, ATurnOfTheDialOverFiveSecondsGivesAtMostElevenLinesEndingOnTheLast) {
  vm.passStartUpPause();
  // The callback runs many times; the flag lets the turn start once.
  bool turned = false;
  vm.everyWait([&] {
    if (!turned && vm.machine.now() >= 4s) {
      // 100 steps at 20 a second take five seconds, so the dial rests at about 9 s and the run
      // leaves some three seconds for the last line.
      vm.radio.panel("turn a +100 20", vm.machine.now());
      turned = true;
    }
  });
  vm.run(12s);
  Lines said = saidFrom(4s);
  ASSERT_FALSE(said.empty());
  // One line for each step would be 100 lines, so the limit shows that steps are gathered.
  EXPECT_LE(said.size(), 11u);
  // 100 steps of 10 Hz are 1 kHz: 14.250 MHz becomes 14.251 MHz.
  EXPECT_EQ(said.back(), "14.251 MHz USB");
}

TEST_F(Announcements, QuestionsTheirChoicesAndTheTypedAnswers) {
  KeyScript script(vm);
  script.idleThen("{F3}").when("Src (ABM##Q):", "a").when("Mode (LUCFAR):", "c");
  script.when("10)Quit", "{F6}", {}, 1s)
      .when("Choose (LORXSNCQ):", "o")
      .when("Name:", "NOSUCH{Enter}");
  script.when("Not found", " ");
  ASSERT_TRUE(script.runToEnd(30s));
  // Starts after the title screen's lines and the first status, which the expected list leaves
  // out.
  Lines said = saidFrom(3s);
  // Expected twice: the question comes again after the refused name. F1 to F7 stand for L, O, R,
  // X, S, N and C, so Q has no function key.
  const std::string files =
      "Memory Files. Choose? L List, O Open, R Reserve, X Xchange, S Save As, N New As, C Clear "
      "XCVR, or Q Quit. "
      "F1 to F7 answer the lettered ones in order";
  // A one-letter answer is said once, in capitals. A typed name is said letter by letter and then
  // whole when Enter ends it.
  Lines expected{
      "Source Mode. Src? A VFO A, B VFO B, M Memory, digits Mem Num, or Q Quit. F1 to F3 answer "
      "the "
      "lettered ones in order",
      "A",
      "Mode? L LSB, U USB, C CW, F FM, A AM, or R FSK",
      "C",
      "14.250 MHz CW",
      files,
      "O",
      "Name?",
      "N",
      "O",
      "S",
      "U",
      "C",
      "H",
      "NOSUCH",
      "Not found. Press key",
      files};
  EXPECT_EQ(said, expected);
}

TEST_F(Announcements, AnOutOfRangeAnswerIsSaid) {
  KeyScript script(vm);
  script.idleThen("{F2}")
      .when("Src (ABM##HLVQ):", "a")
      .when("(KHz/MHz):", "30{Enter}")
      .when("Press any key", " ");
  ASSERT_TRUE(script.runToEnd(20s));
  Lines said = saidFrom(3s);
  // The digits are said as typed and the entry again as a whole, so the operator hears "30" before
  // the refusal.
  Lines expected{
      "Source Frequency. Src? A VFO A, B VFO B, M Memory, digits Mem Num, H Slope High, L Slope "
      "Low, "
      "V VBT, or Q Quit. F1 to F6 answer the lettered ones in order",
      "A",
      "Frequency? MHz, or kHz ending in K",
      "3",
      "0",
      "30",
      "Out of Range. Press any key"};
  EXPECT_EQ(said, expected);
}

TEST_F(Announcements, TheFailureBoxIsSaid) {
  KeyScript script(vm);
  // The radio falls silent only after the start-up, so the box comes from the frequency command
  // and not from the first contact.
  script.idleThen("{F2}", [&] { vm.radio.panel("silent on", vm.machine.now()); })
      .when("Src (ABM##HLVQ):", "12{Enter}")
      .when("(KHz/MHz):", "14.275{Enter}")
      .when("or ESC for DOS exit.", " ");
  // The space is neither of the keys the box names, yet it restarts the program as Enter does.
  EXPECT_EQ(vm.run(30s), harness::Ending::Restarted);
  Lines said = saidFrom(3s);
  ASSERT_FALSE(said.empty());
  const std::string box =
      "The radio does not answer on com 1. Check all connections. Enter starts again, Escape ends "
      "the program.";
  // Nothing may be said after the box, and the count below rules out an earlier copy of it.
  EXPECT_EQ(said.back(), box);
  EXPECT_EQ(std::count(said.begin(), said.end(), box), 1) << ::testing::PrintToString(said);
}

TEST_F(Announcements, QuitSaysTheProgramHasEndedWithTheRadioOnReceive) {
  KeyScript script(vm);
  script.idleThen("{F10}");
  EXPECT_EQ(vm.run(10s), harness::Ending::Ended);
  // back() on an empty list is undefined, so the test has to stop here when nothing was said.
  ASSERT_FALSE(vm.machine.announcements().empty());
  EXPECT_EQ(vm.machine.announcements().back().line, "Varnel ended; the radio is on receive");
}

TEST_F(Announcements, ARadioSilentFromTheStartHasItsFailureBoxSaidOnceThoughItIsDrawnAgain) {
  // Set before the run, so the radio gives no answer even to the first command.
  vm.radio.panel("silent on", Micros(0));
  const std::string box =
      "The radio does not answer on com 1. Check all connections. Enter starts again, Escape ends "
      "the program.";
  vm.pressWhenShown("or ESC for DOS exit.", platform::keys::enter);
  vm.run(20s);
  // Counts from time zero, unlike the test above, because here the box can come during the
  // start-up.
  Lines said = saidFrom(Micros(0));
  ASSERT_FALSE(said.empty());
  EXPECT_TRUE(said.front().starts_with("Varnel. Keyboard control"))
      << ::testing::PrintToString(said);
  EXPECT_EQ(std::count(said.begin(), said.end(), box), 1) << ::testing::PrintToString(said);
}

TEST_F(Announcements, AnAnnouncerThatCannotStartIsNamedOnTheTitleScreen) {
  vm.machine.setAnnouncerStartFailure("Resource temporarily unavailable");
  // Latched during the run: the title screen has given way to the operating screen by the end,
  // where a single look would miss the message.
  bool seen = false;
  vm.everyWait(
      [&] { seen = seen || vm.shows("Announcer not started: Resource temporarily unavailable"); });
  vm.passStartUpPause();
  vm.run(5s);
  EXPECT_TRUE(seen) << vm.screenDump();
  EXPECT_TRUE(vm.machine.announcements().empty());
}

TEST_F(Announcements, AnAnnouncerThatEndsIsReportedOnceOnTheBottomRowAndSilenced) {
  // The title screen's three lines and where the radio is; then the announcer ends.
  vm.machine.setAnnouncerEndsAfter(5);
  KeyScript script(vm);
  // The start used up the five lines, so this change would be the sixth. The count of five below
  // shows that its line was not recorded.
  script.idleThen("", [&] { vm.radio.panel("split on", vm.machine.now()); });
  script.then("Announcer stopped", [] {});
  ASSERT_TRUE(script.runToEnd(10s));
  EXPECT_EQ(vm.machine.announcements().size(), 5u);
  EXPECT_NE(vm.row(25).find("Announcer stopped: the announcer ended (exit status 1)"),
            std::string::npos);
}

TEST_F(Announcements, TheCursorRestsOnAPressAnyKeyMessageAndOnTheFileList) {
  struct Seen {
    int row = 0, column = 0;
    bool visible = false;
  } list, refused;
  // Makes the action that stores the cursor's state while a message is up. It refers to the
  // caller's `list` or `refused`, which must live until the script has run.
  auto look = [&](Seen& seen) {
    return [&] {
      seen = {vm.machine.video().cursorRow(), vm.machine.video().cursorColumn(),
              vm.machine.video().cursorVisible()};
    };
  };
  KeyScript script(vm);
  script.idleThen("{F6}").when("Choose (LORXSNCQ):", "l");
  script.when("End of MRY file list", " ", look(list));
  script.when("Choose (LORXSNCQ):", "o").when("Name:", "NOSUCH{Enter}");
  script.when("Not found", " ", look(refused));
  // If the script stopped early, the checks below would compare values that were never filled in.
  ASSERT_TRUE(script.runToEnd(30s));
  // Just after "Press any key" (row 17 from column 7, below the one file) and "Not found. Press
  // key" (row 23 from column 3).
  EXPECT_TRUE(list.visible);
  EXPECT_EQ(list.row, 17);
  // "Press any key" has 13 characters: 7 + 13 = 20.
  EXPECT_EQ(list.column, 20);
  EXPECT_TRUE(refused.visible);
  EXPECT_EQ(refused.row, 23);
  // "Not found. Press key" has 20 characters: 3 + 20 = 23.
  EXPECT_EQ(refused.column, 23);
}

TEST_F(Announcements, TheCursorRestsOnTheReceiveFrequencyWhileIdle) {
  KeyScript script(vm);
  int row = 0, column = 0;
  bool visible = false;
  // Taken when the script finds the program idle. If that never happens, the zeros and false above
  // remain and the checks fail.
  script.idleThen("", [&] {
    row = vm.machine.video().cursorRow();
    column = vm.machine.video().cursorColumn();
    visible = vm.machine.video().cursorVisible();
  });
  vm.run(5s);
  EXPECT_EQ(row, 3);
  // Row 3, column 5 is where the frequency begins, so the cursor rests on its first character and
  // not after it as with the messages.
  EXPECT_EQ(column, 5);
  EXPECT_TRUE(visible);
}

}  // namespace
