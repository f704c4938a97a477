// The field editor on the simulated machine: keys typed into a question as showMenu asks
// it, the answer, the beeps and what the field shows.

#include "commands/field_editor.h"

#include <gtest/gtest.h>

#include "commands/menu.h"
#include "harness/key_script.h"
#include "harness/shown_screen.h"
#include "harness/varnmain_run.h"
#include "platform/simulated/simulated_machine.h"
#include "varnmain/varnmain_commands.h"

namespace {

using commands::FieldAnswer;
using commands::FieldKind;
using commands::MenuRequest;
using commands::MenuStyle;
using namespace std::chrono_literals;

// The letters and the heading make up the prompt: these give "Source (ABM##STQ):", where "##"
// stands for a channel number, and kFrequency's empty heading leaves " (KHz/MHz):" with its
// leading space. List requests point to a menu, whose entries the function keys can type;
// prompt-only ones carry nullptr.
const MenuRequest kSelect{"ABMSTQ", "Source", 1, MenuStyle::List, &commands::kSourceSelectionMenu};
const MenuRequest kFrequency{"KHz/MHz", "", 9, MenuStyle::List, &commands::kSourceFrequencyMenu};
const MenuRequest kChange{"RTCQ", "Change", 3, MenuStyle::List, &commands::kIncrementTuneMenu};
const MenuRequest kCopyChoice{"CXQ", "Choose", 1, MenuStyle::List, &commands::kCopyMenu};
const MenuRequest kZeroToTen{"", "0 to 10", 2, MenuStyle::PromptOnly, nullptr};
// Q is among the letters, yet typed after a digit it is refused with its beeps and ends the
// answer: "5q" gives "05".
const MenuRequest kScanNumber{"GQ", "Group", 2, MenuStyle::PromptOnly, nullptr};
const MenuRequest kFileName{"", "Name", 8, MenuStyle::PromptOnly, nullptr};

// One simulated machine and program context for a single question. Members are built in this order
// because the machine takes the folder's path and the context takes the machine. A new Bench
// starts the beep count afresh.
struct Bench {
  harness::TempFolder folder;
  platform::SimulatedMachine machine{folder.path(), nullptr};
  core::ProgramContext ctx{machine, varnmain::kCommands};

  Bench() {
    // The channel that "M" answers with: "M{Enter}" gives "12".
    ctx.radioStatus.channel = 12;
    ctx.cursorRow = 17;  // a prompt-only question goes on the row below
  }
  // Asks the question; the keys follow one every 100 ms.
  FieldAnswer ask(const MenuRequest& request, FieldKind kind, std::string_view script,
                  platform::Micros first = 100ms) {
    // Key times are absolute on the simulated clock, counted from now. With the default start,
    // "40{Enter}" arrives at 100, 200 and 300 ms.
    platform::Micros at = machine.now() + first;
    for (const platform::KeyEvent& key : harness::keysOf(script)) {
      machine.pressAt(at, key);
      at += 100ms;
    }
    // The keys are queued beforehand because this call returns only once it has an answer.
    return commands::askQuestion(ctx, request, kind);
  }
  std::string text(int row, int column, int length) {
    return harness::shownText(machine.video(), row, column, length);
  }
};

TEST(FieldEditor, AnswersBeepsAndEcho) {
  // One row for each question asked on a fresh Bench. An answer with nothing refused costs one
  // beep; each refused key adds two, and an out-of-range value that has the question asked again
  // adds four. So "{F6}{F10}{Enter}" makes 1 + 2 + 2 = 5, and "123 5{Enter}" makes 1 + 4 = 5, its
  // space dismissing the message.
  struct Case {
    const MenuRequest* request;
    FieldKind kind;
    std::string_view keys;
    // Normalised, unlike the echo: a lone channel digit gains a zero, and a frequency becomes
    // eleven digits of hertz, so "14.275" MHz is "00014275000".
    std::string_view answer;
    std::size_t beeps;
    std::string_view echo;  // the field's first characters after the answer
  } cases[] = {
      {&kSelect, FieldKind::ChoiceOrChannel, "a", "A", 1, "A"},
      {&kSelect, FieldKind::ChoiceOrChannel, "12{Enter}", "12", 1, "12"},
      {&kSelect, FieldKind::ChoiceOrChannel, "5{Enter}", "05", 1, "5"},
      {&kSelect, FieldKind::ChoiceOrChannel, "M{Enter}", "12", 1, "M"},
      {&kSelect, FieldKind::ChoiceOrChannel, "5r{Enter}", "5R", 1, "5R"},
      {&kSelect, FieldKind::ChoiceOrChannel, "05R", "05R", 1, "05R"},
      {&kSelect, FieldKind::ChoiceOrChannel, "123 5{Enter}", "05", 5, "5  "},
      {&kSelect, FieldKind::ChoiceOrChannel, "{F1}", "A", 1, "A"},  // F1 types the list's "A"
      {&kSelect, FieldKind::ChoiceOrChannel, "{F5}", "T", 1, "T"},  // F5: "Ant Tune"
      {&kSelect, FieldKind::ChoiceOrChannel, "{F6}{F10}{Enter}", "", 5,
       " "},  // F6, F10: no letters beyond F5
      {&kSelect, FieldKind::ChoiceOrChannel,
       "{Esc} {Up}"
       "7{Enter}",
       "07", 7, "7"},  // Esc, space, arrow refused
      {&kSelect, FieldKind::ChoiceOrChannel, "1{Bksp}{Bksp}2{Enter}", "02", 1, "2 "},
      {&kSelect, FieldKind::ChoiceOrChannel, "{Enter}", "", 1, " "},
      {&kFrequency, FieldKind::Frequency, "14.275{Enter}", "00014275000", 1, "14.275"},
      {&kFrequency, FieldKind::Frequency, "-7,.05{Enter}", "00007050000", 5, "7.05"},
      {&kFrequency, FieldKind::Frequency, "7.05{Enter}", "00007050000", 1, "7.05"},
      {&kFrequency, FieldKind::Frequency, "30{Enter} {Enter}", "", 5, " "},
      {&kFrequency, FieldKind::Frequency, "29.9999999", "00029999999", 1, "29.999999"},
      {&kChange, FieldKind::OffsetOrChoice, "r", "R", 1, "R"},
      {&kChange, FieldKind::OffsetOrChoice, "K{Enter} 0{Enter}", "0", 5, "0"},
      {&kCopyChoice, FieldKind::Letter, "zx", "X", 3, "X"},
      {&kZeroToTen, FieldKind::ZeroToTen, "10{Enter}", "10", 1, "10"},
      {&kZeroToTen, FieldKind::ZeroToTen, "11{Enter} -0{Enter}", "-0", 5, "-0"},
      {&kScanNumber, FieldKind::TwoDigitNumber, "5q", "05", 3,
       "5"},  // a refused letter still ends it
      {&kFileName, FieldKind::FileName, "ab,c d{Enter}", "ABCD", 5, "ABCD"},
  };
  for (const Case& c : cases) {
    Bench b;
    FieldAnswer a = b.ask(*c.request, c.kind, c.keys);
    SCOPED_TRACE(std::string(c.keys));
    EXPECT_EQ(a.text, c.answer);
    EXPECT_EQ(b.machine.beeps().size(), c.beeps);
    // The answer field starts where the prompt's ": " ends.
    std::string row = b.text(b.ctx.cursorRow, 1, 80);
    // find counts from 0 and columns from 1, and a space follows the colon. For " (KHz/MHz):" at
    // column 2 the colon has index 11, so the field starts at column 14.
    int start = static_cast<int>(row.find(':')) + 3;
    EXPECT_EQ(b.text(b.ctx.cursorRow, start, static_cast<int>(c.echo.size())), c.echo) << row;
    EXPECT_FALSE(b.ctx.cursorVisible);
  }
}

// The offset is in tens of hertz: "1.5K" is 1500 Hz, giving 150. "-155" is -15.5 and rounds away
// from zero to -16, while "-12K" would be -1200 and is held at -999.
TEST(FieldEditor, OffsetAnswersCarryTheirValue) {
  for (auto [keys, offset] : {std::pair{"1.5K{Enter}", 150},
                              {"-155{Enter}", -16},
                              {"-12K{Enter}", -999},
                              {"0{Enter}", 0}}) {
    Bench b;
    FieldAnswer a = b.ask(kChange, FieldKind::OffsetOrChoice, keys);
    EXPECT_EQ(a.offset, offset) << keys;
  }
}

TEST(FieldEditor, BackspaceLeavesTheCursorWhereTheCharacterWas) {
  Bench b;
  int cursorAfterBackspace = 0;
  // The Backspace is due at 400 ms and Enter at 1 s. Each wait between them overwrites the value,
  // so the one kept is from after the Backspace has been handled.
  b.machine.setWaitHook([&] {
    if (b.machine.now() >= 400ms && b.machine.now() < 1s)
      cursorAfterBackspace = b.machine.video().cursorColumn();
  });
  b.machine.pressAt(1s, platform::keys::enter);
  FieldAnswer a = b.ask(kFrequency, FieldKind::Frequency, "14.{Bksp}");
  EXPECT_EQ(a.text, "00014000000");
  // The frequency prompt " (KHz/MHz):" stands at column 2, its field at column 14.
  EXPECT_EQ(b.text(b.ctx.cursorRow, 2, 11), " (KHz/MHz):");
  // "1", "4" and "." took columns 14, 15 and 16, so removing the "." puts the cursor back on 16.
  EXPECT_EQ(cursorAfterBackspace, 16);
  EXPECT_EQ(b.text(b.ctx.cursorRow, 14, 3), "14 ");
}

TEST(FieldEditor, OutOfRangeOnTheOperatingScreen) {
  Bench b;
  bool seen = false;
  int cursorColumn = 0;
  bool cursorShown = false;
  std::string field, below1, below2;
  b.machine.setWaitHook([&] {
    // The flag makes these checks run once, at the first wait that shows the message, while the
    // refused "40" still stands in the field.
    if (!seen && b.text(21, 5, 12) == "Out of Range") {
      seen = true;
      EXPECT_EQ(b.text(22, 5, 13), "Press any key");
      EXPECT_EQ(b.text(20, 22, 2), "40");
      EXPECT_EQ(b.machine.beeps().size(), 4u);
    }
    // After the message's key the field opens again, empty.
    if (b.machine.now() >= 1s && b.machine.now() < 2s) {
      cursorColumn = b.machine.video().cursorColumn();
      cursorShown = b.machine.video().cursorVisible();
      field = b.text(20, 22, 3);
      below1 = b.text(21, 2, 23);
      below2 = b.text(22, 2, 23);
    }
  });
  // The space must come after the message, which follows the Enter at 300 ms, and the second Enter
  // must leave a gap in which the hook can sample the reopened field.
  b.machine.pressAt(1s, platform::keys::character(' '));
  b.machine.pressAt(2s, platform::keys::enter);
  FieldAnswer a = b.ask(kSelect, FieldKind::ChoiceOrChannel, "40{Enter}");
  EXPECT_TRUE(seen);
  EXPECT_EQ(a.text, "");
  EXPECT_EQ(cursorColumn, 22);
  EXPECT_TRUE(cursorShown);
  EXPECT_EQ(field, "   ");
  EXPECT_EQ(below1, std::string(23, ' '));
  EXPECT_EQ(below2, std::string(23, ' '));
  // Four had sounded when the message showed; asking again and taking the empty answer adds one.
  EXPECT_EQ(b.machine.beeps().size(), 5u);
}

TEST(FieldEditor, OutOfRangeOnTheFilesScreenStaysOnRow25) {
  Bench b;
  // This mode moves the question and its message to row 25, where the other test has the message
  // on the two rows below the field.
  b.ctx.screen.displayMode = screen::DisplayMode::MemoryFiles;
  std::string message;
  b.machine.setWaitHook([&] {
    // Only the first row holding the message is kept, since the space at 400 ms clears it before
    // ask returns.
    std::string row = b.text(25, 1, 80);
    if (message.empty() && row.find("Press any key") != std::string::npos) message = row;
  });
  FieldAnswer a = b.ask(kSelect, FieldKind::ChoiceOrChannel, "40{Enter} {Enter}");
  EXPECT_EQ(a.text, "");
  // "Source (ABM##STQ):" centred at column 3, the field at 22, the message after the "40".
  EXPECT_EQ(message.substr(2, 20), "Source (ABM##STQ): 4");
  // Index 21 is column 22, where the field starts, so the text begins with the typed "40".
  EXPECT_EQ(message.substr(21, 45), "40  Out of Range.  Press any key to continue.");
  // Columns 22 to 79 are blank again: both the "40" and the message are gone once the empty answer
  // is in.
  EXPECT_EQ(b.text(25, 22, 58), std::string(58, ' '));
}

}  // namespace
