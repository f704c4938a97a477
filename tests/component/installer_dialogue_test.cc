// The question primitives on the simulated machine: what an answer accepts, what it
// refuses with two beeps, and where the screen shows it.

#include <gtest/gtest.h>

#include <filesystem>

#include "harness/installer_screen.h"
#include "installer/dialogue.h"
#include "platform/events.h"
#include "platform/simulated/simulated_machine.h"

namespace {

using installer::AnswerMode;
using platform::KeyEvent;
namespace keys = platform::keys;

struct AnswerCase {
  const char* what;
  AnswerMode mode;
  int choices;
  std::vector<KeyEvent> typed;
  std::string answer;
  int refused;           // keys refused with two beeps
  std::size_t left = 0;  // keys not taken
};

// Carriage return and backspace become the Enter and Backspace keys, the rest plain characters.
// Keys with no character here, such as Delete, are joined in with the operator below.
std::vector<KeyEvent> typing(std::string_view s) {
  std::vector<KeyEvent> out;
  for (char c : s) {
    if (c == '\r')
      out.push_back(keys::enter);
    else if (c == '\b')
      out.push_back(keys::backspace);
    else
      out.push_back(keys::character(c));
  }
  return out;
}

std::vector<KeyEvent> operator+(std::vector<KeyEvent> a, const std::vector<KeyEvent>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

class InstallerDialogue : public ::testing::Test {
 protected:
  InstallerDialogue()
      : machine(std::filesystem::temp_directory_path(), nullptr),
        events(machine),
        dialogue(machine, events) {}

  // The keys are queued first, 20 ms apart in simulated time, because askChoice returns only once
  // it has an answer. Starting from row 10 puts the prompt on row 11.
  std::string ask(AnswerMode mode, int choices, const std::vector<KeyEvent>& typed) {
    platform::Micros at{0};
    for (const KeyEvent& k : typed) machine.pressAt(at += platform::Micros(20000), k);
    dialogue.setCurrentRow(10);
    return dialogue.askChoice(mode, choices);
  }

  // Order matters: members are built in the order declared, and events and dialogue are
  // constructed from the ones above them.
  platform::SimulatedMachine machine;
  platform::Events events;
  installer::Dialogue dialogue;
};

TEST_F(InstallerDialogue, AcceptsAndRefusesKeys) {
  // Enter depends on what came before it. In "ab.\b\rc\r" the full stop is refused, Backspace
  // removes b, and Enter does nothing because the refusal still stands; c is accepted, which lifts
  // it, and the second Enter ends with AC. The punctuation row has 18 refused keys before its a.
  const std::vector<AnswerCase> cases = {
      {"Enter alone is the empty answer", AnswerMode::number, 2, typing("\r"), "", 0},
      {"a digit ends the input at once", AnswerMode::number, 6, typing("3\r"), "3", 0, 1},
      {"a digit past the choices is refused", AnswerMode::number, 6, typing("73"), "3", 1},
      {"0 is never a choice", AnswerMode::number, 4, typing("04"), "4", 1},
      {"Enter after a refused key is ignored", AnswerMode::number, 2, typing("x\r2"), "2", 1},
      {"two codes, Escape and letters are refused", AnswerMode::number, 3,
       std::vector<KeyEvent>{keys::function(1), keys::up(true), keys::esc} + typing("\r1"), "1", 3},
      {"names come back in upper case", AnswerMode::name, 0, typing("bash\r"), "BASH", 0},
      {"the eighth character ends a name", AnswerMode::name, 0, typing("abcdefghi"), "ABCDEFGH", 0,
       1},
      {"a full stop is refused", AnswerMode::name, 0, typing("my.f\r"), "MYF", 1},
      {"Backspace does not clear the refusal", AnswerMode::name, 0, typing("ab.\b\rc\r"), "AC", 1},
      {"Delete drops a character too", AnswerMode::name, 0,
       typing("ab") + std::vector<KeyEvent>{keys::del} + typing("z\r"), "AZ", 0},
      {"Backspace on an empty answer does nothing", AnswerMode::name, 0, typing("\b\b\r"), "", 0},
      {"every refused punctuation, space and codes past z", AnswerMode::name, 0,
       typing(",.:;[]\\/|<>+='\" {~a\r"), "A", 18},
      {"digits and other marks go into names", AnswerMode::name, 0, typing("a-1_!#$\r"), "A-1_!#$",
       0},
  };
  for (const AnswerCase& c : cases) {
    SCOPED_TRACE(c.what);
    // A new machine for each row, as beeps and untaken keys would otherwise carry over into the
    // next row's counts.
    platform::SimulatedMachine m(std::filesystem::temp_directory_path(), nullptr);
    platform::Events e(m);
    installer::Dialogue d(m, e);
    platform::Micros at{0};
    for (const KeyEvent& k : c.typed) m.pressAt(at += platform::Micros(20000), k);
    d.setCurrentRow(10);
    EXPECT_EQ(d.askChoice(c.mode, c.choices), c.answer);
    // One beep comes with the question itself, then two for each refused key: "73" with six
    // choices gives 1 + 2 = 3.
    EXPECT_EQ(m.beeps().size(), 1u + 2u * static_cast<std::size_t>(c.refused));
    EXPECT_EQ(m.keysPending(), c.left);
  }
}

TEST_F(InstallerDialogue, PromptAndEchoInTheBrightColour) {
  std::string answer = ask(AnswerMode::name, 0, typing("ab\bc\r"));
  EXPECT_EQ(answer, "AC");
  // Offset 29 is column 30. The prompt and its two spaces take 14 columns, so the answer starts at
  // column 44, the second cell checked below.
  EXPECT_EQ(harness::screenRow(machine, 11).substr(29, 17), "Your choice?  AC ");
  EXPECT_EQ(machine.video().cell(0, 11, 30).attr, 0x0F);
  EXPECT_EQ(machine.video().cell(0, 11, 44).attr, 0x0F);
  EXPECT_EQ(dialogue.currentRow(), 12);
  EXPECT_FALSE(machine.video().cursorVisible());
  // The normal attribute must be back, or text written after the answer would come out bright too.
  EXPECT_EQ(machine.video().attribute(), 0x07);
}

TEST_F(InstallerDialogue, TextRunsOnUntilItsBudgetWouldPassRow24) {
  dialogue.setCurrentRow(15);
  dialogue.showText({"First block.", 9});  // 15 + 9 = 24: fits after a blank row
  EXPECT_EQ(harness::findRow(machine, "First block."), 16);
  dialogue.showChoices(33, std::vector<std::string_view>{"1. Yes", "2. No"});
  EXPECT_EQ(harness::screenRow(machine, 18).substr(32, 6), "1. Yes");
  EXPECT_EQ(harness::screenRow(machine, 19).substr(32, 5), "2. No");
  EXPECT_EQ(dialogue.currentRow(), 20);
  dialogue.showText({"Second block.", 5});  // 20 + 5 > 24: a fresh framed page
  // findRow gives 0 when the text is nowhere on screen: the old page is gone.
  EXPECT_EQ(harness::findRow(machine, "First block."), 0);
  EXPECT_EQ(harness::screenRow(machine, 2).substr(0, 16), "\xBA  Second block.");
  EXPECT_EQ(harness::screenRow(machine, 25), "\xC8" + std::string(78, '\xCD') + "\xBC");
  EXPECT_EQ(machine.video().cell(0, 1, 1).attr, 0x0F);
  EXPECT_EQ(machine.video().cell(0, 2, 4).attr, 0x07);
  // The text stood on row 2, so the current row moved on by the one line shown, not by the budget
  // of 5.
  EXPECT_EQ(dialogue.currentRow(), 3);
}

TEST_F(InstallerDialogue, SummaryValuesStandFifteenColumnsRight) {
  dialogue.setCurrentRow(3);
  const std::vector<std::string_view> items{"Com Port", "Memory File"};
  const std::vector<std::string> values{"1", "DEFAULT"};
  dialogue.showChoices(25, items, values);
  // Com Port is 8 characters and gets 7 blanks, Memory File is 11 and gets 4: both values begin at
  // column 25 + 15 = 40.
  EXPECT_EQ(harness::screenRow(machine, 4).substr(24, 16), "Com Port       1");
  EXPECT_EQ(harness::screenRow(machine, 5).substr(24, 22), "Memory File    DEFAULT");
}

}  // namespace
