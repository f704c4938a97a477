/*
 * Draws a question, speaks it and leaves the cursor where the answer is to be typed. The item
 * tables feed drawList, which fills the panel, binds the function keys and tells showMenu which
 * row the prompt goes on. showMenu records the cursor position in the context, where askQuestion's
 * call of readField picks it up, so the two must run in that order.
 */
#include "commands/menu.h"

#include "commands/spoken_question.h"
#include "screen/drawing.h"
#include "screen/layouts.h"
#include "text/basic_text.h"

namespace commands {

namespace {

// A hot key of "##" stands for a typed number: such an item is listed but gets no function key.
constexpr MenuItem kSourceSelectionItems[] = {
    {"VFO A", "A"},  {"VFO B", "B"},          {"Split VFO", "S"},
    {"Memory", "M"}, {"Memory Number", "##"}, {"Ant Tune", "T"},
};
constexpr MenuItem kSourceFrequencyItems[] = {
    {"VFO A", "A"},      {"VFO B", "B"},     {"Memory", "M"}, {"Mem Num", "##"},
    {"Slope High", "H"}, {"Slope Low", "L"}, {"VBT", "V"},
};
constexpr MenuItem kSourceModeItems[] = {
    {"VFO A", "A"}, {"VFO B", "B"}, {"Memory", "M"}, {"Mem Num", "##"}};
constexpr MenuItem kIncrementTuneItems[] = {
    {"RX", "R"}, {"TX", "T"}, {"Clear", "C"}, {"Frequency", "##"}};
constexpr MenuItem kCopyItems[] = {{"Copy", "C"}, {"Xchange", "X"}};
constexpr MenuItem kMemoryFilesItems[] = {
    {"List", "L"},    {"Open", "O"},   {"Reserve", "R"},    {"Xchange", "X"},
    {"Save As", "S"}, {"New As", "N"}, {"Clear XCVR", "C"},
};
constexpr MenuItem kScanItems[] = {
    {"Groups", "G"},      {"Ranges", "R"},   {"Both", "B"}, {"Mod groups", "M"},
    {"Altr ranges", "A"}, {"Tog Lock", "T"}, {"Quit", "Q"},
};

constexpr int kPanelTitleRow = 13;
constexpr int kMenuBarRow = 25;

int length(std::string_view s) { return static_cast<int>(s.size()); }

// The list in the panel and the function-key labels on row 25; returns the prompt row.
int drawList(core::ProgramContext& ctx, const MenuDefinition& menu) {
  platform::Video& video = ctx.video();
  screen::clearBoxInterior(video, screen::kMenuPanel);
  screen::printAt(video, kPanelTitleRow, halfToEven(26 - length(menu.title)), menu.title);
  screen::printAt(video, kMenuBarRow, 1, std::string(80, ' '));
  // Cleared first, since a shorter menu would otherwise leave the previous menu's letters on the
  // higher keys.
  ctx.events.clearFunctionKeyLetters();
  int b = 1, k = 1, i = 0;
  for (const MenuItem& item : menu.items) {
    ++i;
    // Number items do not advance k, so the keys stay consecutive: in Source Selection, Ant Tune
    // is the sixth item but the fifth key.
    if (item.hotKey.find('#') == std::string_view::npos) {
      ctx.events.setFunctionKeyLetter(k, std::string(item.hotKey));
      screen::printAt(video, kMenuBarRow, b,
                      std::to_string(k) + ")" + std::string(item.label) + "  ");
      // The 4 covers a one-digit key number, the parenthesis and two spaces. The scan menu is the
      // widest at 77 of the 80 columns.
      b += length(item.label) + 4;
      ++k;
    }
    int dots = 22 - length(item.label) - length(item.hotKey);
    screen::printAt(
        video, kPanelTitleRow + i, 3,
        std::string(item.label) + text::repeat('.', static_cast<std::size_t>(std::max(dots, 0))));
    // Drawn after the dots because it overwrites the last one: "VFO A" has 16 dots in columns 8 to
    // 23, and its A lands on 23.
    screen::printAt(video, kPanelTitleRow + i, 24 - length(item.hotKey), item.hotKey);
  }
  return kPanelTitleRow + 1 + i;
}

}  // namespace

const MenuDefinition kSourceSelectionMenu{"Source Selection", kSourceSelectionItems};
const MenuDefinition kSourceFrequencyMenu{"Source Frequency", kSourceFrequencyItems};
const MenuDefinition kSourceModeMenu{"Source Mode", kSourceModeItems};
const MenuDefinition kIncrementTuneMenu{"Increment Tune", kIncrementTuneItems};
const MenuDefinition kCopyMenu{"Source", kCopyItems};
const MenuDefinition kMemoryFilesMenu{"Memory Files", kMemoryFilesItems};
const MenuDefinition kScanMenu{"SCAN", kScanItems};

// Halves n, with a half going to the even neighbour: 15 gives 8, 5 gives 2 and -1 gives 0.
int halfToEven(int n) {
  int q = n >= 0 ? n / 2 : -((1 - n) / 2);  // floor of n / 2
  if (n % 2 != 0 && q % 2 != 0) ++q;
  return q;
}

std::string promptLine(std::string_view promptText, std::string_view choiceLetters) {
  if (choiceLetters.empty()) return std::string(promptText);
  std::string letters(choiceLetters);
  // The number items answer with digits where the sources A, B and M are offered.
  if (letters.starts_with("ABM")) letters.insert(3, "##");
  return std::string(promptText) + " (" + letters + ")";
}

void showMenu(core::ProgramContext& ctx, const MenuRequest& request) {
  platform::Video& video = ctx.video();
  int promptRow;
  const std::string prompt = promptLine(request.promptText, request.choiceLetters);
  // Centres prompt and field together, but never left of column 1. "Change (RTCQ)" with an
  // allowance of 3 starts at column 4, and its answer at column 19.
  const int p = std::max(1, halfToEven(24 - length(prompt) - request.fieldAllowance));
  {
    screen::OffscreenDrawing drawing(video, ctx.screen);
    screen::setEmphasisColour(video, ctx.screen);
    if (!ctx.operatingScreen()) {
      screen::printAt(video, kMenuBarRow, 1, std::string(80, ' '));
      promptRow = kMenuBarRow;
    } else if (request.style == MenuStyle::PromptOnly || !request.definition) {
      // Relies on the row stored by the previous question, so that a follow-up prompt appears
      // directly beneath it.
      promptRow = ctx.cursorRow + 1;
    } else {
      promptRow = drawList(ctx, *request.definition);
    }
    screen::printAt(video, promptRow, p, prompt + ":");
  }

  ctx.announcer.say(spokenQuestion(request));
  ctx.cursorRow = promptRow;
  ctx.cursorColumn = p + length(prompt) + 2;
  ctx.cursorVisible = true;
  screen::moveToShowingCursor(video, ctx.cursorRow, ctx.cursorColumn);
}

FieldAnswer askQuestion(core::ProgramContext& ctx, const MenuRequest& request, FieldKind kind) {
  showMenu(ctx, request);
  return readField(ctx, kind, request.choiceLetters);
}

}  // namespace commands
