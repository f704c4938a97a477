// Pop-up menus and prompts as showMenu draws them, on the operating screen and on row 25
// of the memory-files screen, and the epilogue that ends every menu command.

#include "commands/menu.h"

#include <gtest/gtest.h>

#include <cstring>

#include "commands/field_editor.h"
#include "harness/key_script.h"
#include "harness/shown_screen.h"
#include "harness/varnmain_run.h"
#include "platform/simulated/simulated_machine.h"
#include "varnmain/varnmain_commands.h"

namespace {

using commands::MenuRequest;
using commands::MenuStyle;
using namespace std::chrono_literals;

// A context on a machine with no radio attached, enough for drawing menus and translating keys.
// The folder, machine and context are declared in the order they need each other.
struct Bench {
  harness::TempFolder folder;
  platform::SimulatedMachine machine{folder.path(), nullptr};
  core::ProgramContext ctx{machine, varnmain::kCommands};
  std::string text(int row, int column, int length) {
    return harness::shownText(machine.video(), row, column, length);
  }
  // Whether Fn, pressed now, types letter (or is left a bare function key).
  std::string typedBy(int n) {
    // The press goes through ctx.events, where the letters set up by the latest showMenu are
    // applied. Each call uses up the one key it pressed; a character code of 0 means that no
    // letter was assigned.
    machine.press(platform::keys::function(n));
    platform::KeyEvent k = ctx.events.waitKey();
    return k.ch ? std::string(1, static_cast<char>(k.ch)) : "none";
  }
};

TEST(ShowMenu, EveryListOfTheMenuTable) {
  // The letters are given without "##", which showMenu puts in after "ABM" for a channel number,
  // while the M in "GRBMATQ" gets none. The title is on row 13 and the items start on row 14, so
  // six items put the prompt on row 20.
  struct Case {
    const commands::MenuDefinition* menu;
    const char* letters;
    const char* prompt;
    int titleColumn;
    const char* firstLine;  // row 14, columns 3 to 23
    int promptRow, promptColumn, answerColumn;
    const char* promptShown;
    const char* row25;
  } cases[] = {
      {&commands::kSourceSelectionMenu, "ABMSTQ", "Source", 5, "VFO A...............A", 20, 3, 22,
       "Source (ABM##STQ):", "1)VFO A  2)VFO B  3)Split VFO  4)Memory  5)Ant Tune  "},
      {&commands::kSourceFrequencyMenu, "ABMHLVQ", "Src", 5, "VFO A...............A", 21, 4, 21,
       "Src (ABM##HLVQ):", "1)VFO A  2)VFO B  3)Memory  4)Slope High  5)Slope Low  6)VBT  "},
      {&commands::kSourceModeMenu, "ABMQ", "Src", 8, "VFO A...............A", 18, 6, 20,
       "Src (ABM##Q):", "1)VFO A  2)VFO B  3)Memory  "},
      {&commands::kIncrementTuneMenu, "RTCQ", "Change", 6, "RX..................R", 18, 4, 19,
       "Change (RTCQ):", "1)RX  2)TX  3)Clear  "},
      {&commands::kCopyMenu, "CXQ", "Choose", 10, "Copy................C", 16, 6, 20,
       "Choose (CXQ):", "1)Copy  2)Xchange  "},
      {&commands::kMemoryFilesMenu, "LORXSNCQ", "Choose", 7, "List................L", 21, 3, 22,
       "Choose (LORXSNCQ):",
       "1)List  2)Open  3)Reserve  4)Xchange  5)Save As  6)New As  7)Clear XCVR  "},
      {&commands::kScanMenu, "GRBMATQ", "Choose", 11, "Groups..............G", 21, 4, 22,
       "Choose (GRBMATQ):",
       "1)Groups  2)Ranges  3)Both  4)Mod groups  5)Altr ranges  6)Tog Lock  7)Quit  "},
  };
  int allowance = 1;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.promptShown);
    // A new bench for each menu, as the rows of a longer list would otherwise remain below a
    // shorter one.
    Bench b;
    // The allowance shifts the prompt left. The expected columns fit half of 24 less the prompt's
    // length without its colon and less the allowance: "Change (RTCQ)" has 13 characters, so (24 -
    // 13 - 3) / 2 = 4, where an allowance of 1 would give 5.
    allowance = c.menu == &commands::kIncrementTuneMenu ? 3 : 1;
    commands::showMenu(b.ctx, MenuRequest{c.letters, c.prompt, allowance, MenuStyle::List, c.menu});
    std::string title(c.menu->title);
    EXPECT_EQ(b.text(13, c.titleColumn, static_cast<int>(title.size())), title);
    EXPECT_EQ(b.text(14, 3, 22), std::string(c.firstLine) + " ");
    EXPECT_EQ(b.text(c.promptRow, c.promptColumn, static_cast<int>(std::strlen(c.promptShown)) + 1),
              std::string(c.promptShown) + " ");
    // The last item has to be directly above the prompt, with no gap and no overlap.
    EXPECT_EQ(b.text(c.promptRow - 1, 3, 1), std::string(1, c.menu->items.back().label[0]));
    EXPECT_EQ(b.text(25, 1, static_cast<int>(std::strlen(c.row25))), c.row25);
    EXPECT_EQ(b.text(25, static_cast<int>(std::strlen(c.row25)) + 1,
                     80 - static_cast<int>(std::strlen(c.row25))),
              std::string(80 - std::strlen(c.row25), ' '));
    // The answer starts one blank after the colon: "Source (ABM##STQ):" has 18 characters from
    // column 3, so 3 + 18 + 1 = 22. The context's own cursor position and the one on the video
    // must agree.
    EXPECT_EQ(b.ctx.cursorRow, c.promptRow);
    EXPECT_EQ(b.ctx.cursorColumn, c.answerColumn);
    EXPECT_EQ(b.machine.video().cursorColumn(), c.answerColumn);
    EXPECT_TRUE(b.machine.video().cursorVisible());
  }
}

TEST(ShowMenu, NumberItemsAndFunctionKeyLetters) {
  Bench b;
  commands::showMenu(
      b.ctx, MenuRequest{"ABMSTQ", "Source", 1, MenuStyle::List, &commands::kSourceSelectionMenu});
  // The "##" line takes a row of the list but no function key, which is why Ant Tune is the sixth
  // row and yet F5.
  EXPECT_EQ(b.text(18, 3, 21), "Memory Number......##");
  EXPECT_EQ(b.text(19, 3, 21), "Ant Tune............T");
  // Item order with "##" skipped: F4 is "Memory", F5 "Ant Tune", F6 and on nothing.
  EXPECT_EQ(b.typedBy(1), "A");
  EXPECT_EQ(b.typedBy(3), "S");
  EXPECT_EQ(b.typedBy(4), "M");
  EXPECT_EQ(b.typedBy(5), "T");
  EXPECT_EQ(b.typedBy(6), "none");
  // A second menu replaces the key letters of the first. F7, which had none before, now types Q
  // because this menu lists Quit as its seventh item.
  commands::showMenu(b.ctx,
                     MenuRequest{"GRBMATQ", "Choose", 1, MenuStyle::List, &commands::kScanMenu});
  EXPECT_EQ(b.typedBy(7), "Q");
  EXPECT_EQ(b.typedBy(8), "none");
}

TEST(ShowMenu, PromptOnlyQuestionsGoOnTheNextRow) {
  struct Case {
    const char* letters;
    const char* prompt;
    int allowance;
    int column;
    const char* shown;
    int answerColumn;
  } cases[] = {
      {"LUCFAR", "Mode", 1, 5, "Mode (LUCFAR):", 20}, {"KHz/MHz", "", 9, 2, " (KHz/MHz):", 14},
      {"", "0 to 10", 2, 8, "0 to 10:", 17},          {"ABM", "From", 1, 6, "From (ABM##):", 20},
      {"ABM", "  To", 1, 6, "  To (ABM##):", 20},     {"", "Name", 8, 6, "Name:", 12},
  };
  for (const Case& c : cases) {
    Bench b;
    // Draws a list first, because a question without one goes on the row after the previous
    // prompt: 18 here, so 19. Drawing it anew for each case keeps that row the same.
    commands::showMenu(b.ctx,
                       MenuRequest{"ABMQ", "Src", 1, MenuStyle::List, &commands::kSourceModeMenu});
    commands::showMenu(
        b.ctx, MenuRequest{c.letters, c.prompt, c.allowance, MenuStyle::PromptOnly, nullptr});
    EXPECT_EQ(b.text(18, 6, 13), "Src (ABM##Q):");  // the list and first prompt stay
    EXPECT_EQ(b.text(19, c.column, static_cast<int>(std::strlen(c.shown))), c.shown);
    EXPECT_EQ(b.ctx.cursorRow, 19);
    EXPECT_EQ(b.ctx.cursorColumn, c.answerColumn) << c.shown;
  }
}

TEST(ShowMenu, FilesScreenShowsEveryQuestionAloneOnRow25) {
  Bench b;
  // The display mode decides where showMenu draws, so it is set before the first question.
  b.ctx.screen.displayMode = screen::DisplayMode::MemoryFiles;
  b.machine.video().locate(25, 1);
  // Fills the row with x beforehand, so the blanks expected below prove that the whole row is
  // erased and not just overwritten in part.
  b.machine.video().print(std::string(80, 'x'));
  commands::showMenu(
      b.ctx, MenuRequest{"ABMSTQ", "Source", 1, MenuStyle::List, &commands::kSourceSelectionMenu});
  EXPECT_EQ(b.text(25, 1, 80), "  Source (ABM##STQ):" + std::string(60, ' '));
  // The rows a list would occupy stay empty, and with no list on show the function keys are given
  // no letters.
  for (int r = 13; r <= 19; ++r) EXPECT_EQ(b.text(r, 1, 25), std::string(25, ' ')) << r;
  EXPECT_EQ(b.typedBy(1), "none");
  commands::showMenu(b.ctx, MenuRequest{"KHz/MHz", "", 9, MenuStyle::PromptOnly, nullptr});
  EXPECT_EQ(b.text(25, 1, 80), "  (KHz/MHz):" + std::string(68, ' '));
  EXPECT_EQ(b.ctx.cursorRow, 25);
  // An empty prompt still leaves its blank before the bracket, so the colon is in column 12 and
  // the answer begins in column 14, as on the operating screen.
  EXPECT_EQ(b.ctx.cursorColumn, 14);
}

TEST(ShowMenu, PromptColumnRounding) {
  // Halves go to the even neighbour, and each of the three occurs in a prompt tested above: 11 is
  // 24 - 12 - 1 for "Src (ABM##Q)", 5 is 24 - 10 - 9 for " (KHz/MHz)" and 15 is 24 - 7 - 2 for "0
  // to 10". Rounding halves up would put the second in column 3 instead of 2.
  EXPECT_EQ(commands::halfToEven(11), 6);  // 5.5
  EXPECT_EQ(commands::halfToEven(5), 2);   // 2.5
  EXPECT_EQ(commands::halfToEven(15), 8);  // 7.5
  EXPECT_EQ(commands::halfToEven(10), 5);
  EXPECT_EQ(commands::promptLine("Source", "ABMSTQ"), "Source (ABM##STQ)");
  EXPECT_EQ(commands::promptLine("Choose", "CXQ"), "Choose (CXQ)");
  // With no letters to offer, the brackets are left out as well. The colon is not part of this
  // text; showMenu adds it.
  EXPECT_EQ(commands::promptLine("0 to 10", ""), "0 to 10");
}

// A command that ends at its first question still puts the idle screen back.
TEST(CommandEpilogue, EmptyFirstAnswerRestoresPanelAndMenuBarAndAutoInformation) {
  for (const char* key : {"{F1}", "{F2}", "{F3}", "{F4}", "{F5}"}) {
    // Each key gets a whole new program run, so that one command cannot hide what another failed
    // to restore.
    harness::VarnmainRun vm;
    vm.folder.copyFixture("installed");
    harness::KeyScript script(vm);
    std::string panelBefore, during;
    script.idleThen(key, [&] { panelBefore = vm.text(18, 1, 25); });
    script.when(
        ":", "{Enter}", [&] { during = vm.row(25); }, 1s);
    ASSERT_TRUE(script.runToEnd(15s));
    // Shows that the question really replaced the menu bar. Without this, a key that did nothing
    // would pass the checks for a restored screen.
    EXPECT_NE(during.substr(0, 79), vm.row(25).substr(0, 79));
    // The bar is exactly 79 characters long, so the last column of the row is left out of the
    // comparison.
    EXPECT_EQ(vm.row(25).substr(0, 79),
              "1)Select 2)Freq 3)Mode 4)Incrmt 5)Copy 6)Files 7)Scan 8)Shell 9)Display 10)Quit");
    // Row 18 lies within the area where the lists and prompts are drawn, so it shows whether the
    // panel under them was put back.
    EXPECT_EQ(vm.text(18, 1, 25), panelBefore);
    EXPECT_FALSE(vm.machine.video().cursorVisible());
    auto sent = vm.machine.sentCommands();
    // Leaving at the first question must not have sent the radio a command.
    EXPECT_TRUE(harness::commandWire(sent).empty());
    // auto-information is switched on again by the main loop
    EXPECT_TRUE(vm.radio.state().autoInfo);
  }
}

TEST(CommandEpilogue, QuestionsOnTheFilesScreen) {
  harness::VarnmainRun vm;
  vm.folder.copyFixture("installed");
  harness::KeyScript script(vm);
  std::string shown;
  script.idleThen("{F9}");  // Display: the memory-files screen
  // "7)n/a" appears in the bar of the memory-files screen, where the operating screen has
  // "7)Scan", so waiting for it keeps F1 from being pressed before the switch is done.
  script.when("7)n/a", "{F1}", {}, 1s);
  // The lower-case q is accepted for the Q on offer. The row is copied while the question is still
  // showing, since by the end of the run the menu bar has replaced it.
  script.when("Source (ABM##STQ):", "q", [&] { shown = vm.row(25); });
  ASSERT_TRUE(script.runToEnd(15s));
  EXPECT_EQ(shown, "  Source (ABM##STQ):" + std::string(60, ' '));
  // One character less than on the operating screen, as "n/a" is shorter than "Scan", hence 78.
  EXPECT_EQ(vm.row(25).substr(0, 78),
            "1)Select 2)Freq 3)Mode 4)Incrmt 5)Copy 6)Files 7)n/a 8)Shell 9)Display 10)Quit");
}

}  // namespace
