/*
 * Draws the installer's question blocks and reads the typed answers. The drawing calls share row_,
 * which each of them moves on, so the order of calls decides where the next block lands. A
 * question that would run too low clears the page and starts again near the top. Bright colour is
 * set only around frames and prompts and is put back to normal afterwards.
 */
#include "installer/dialogue.h"

#include <algorithm>

#include "installer/word_wrap.h"
#include "text/basic_text.h"

namespace installer {

namespace {
constexpr int kTextColumn = 4;
constexpr int kPromptColumn = 30;
constexpr int kAnswerColumn = 44;
constexpr int kValueOffset = 15;
constexpr int kLastTextRow = 24;
constexpr std::size_t kNameLength = 8;

// Characters a DOS file or program name cannot hold, refused in name answers.
constexpr std::string_view kRefusedInNames = ",.:;[]\\/|<>+='\"";

// Number mode with 3 choices takes '1' to '3'; a count outside 1 to 9 takes no key at all. Name
// mode takes codes 33 to 122 less the refused ones, so a blank is turned away too.
bool acceptable(AnswerMode mode, int choices, std::uint8_t c) {
  if (mode == AnswerMode::number)
    return c >= '1' && c < '1' + choices && choices >= 1 && choices <= 9;
  return c > 32 && c < 123 && kRefusedInNames.find(static_cast<char>(c)) == std::string_view::npos;
}

std::uint8_t upperCase(std::uint8_t c) {
  return c >= 'a' && c <= 'z' ? static_cast<std::uint8_t>(c - 'a' + 'A') : c;
}
}  // namespace

// Both are kept as references and must outlive the dialogue.
Dialogue::Dialogue(platform::Machine& machine, platform::Events& events)
    : machine_(machine), events_(events) {}

void Dialogue::setNormalColour() { video().setColour(7, 0); }
void Dialogue::setBrightColour() { video().setColour(15, 0); }

void Dialogue::clearScreen() {
  setNormalColour();
  video().showCursor(false);
  video().clear();
}

void Dialogue::printAt(int row, int column, std::string_view cp437) {
  video().locate(row, column);
  video().print(cp437);
}

void Dialogue::drawScreenBox(int top, int bottom, int left, int right) {
  setBrightColour();
  // The run fills the space between the corners, 78 characters for columns 1 to 80. A negative
  // width is raised to 0 because it would turn into a huge count as size_t.
  std::string run = text::repeat('\xCD', static_cast<std::size_t>(std::max(right - left - 1, 0)));
  printAt(top, left, "\xC9" + run + "\xBB");
  for (int row = top + 1; row < bottom; ++row) {
    printAt(row, left, "\xBA");
    printAt(row, right, "\xBA");
  }
  printAt(bottom, left, "\xC8" + run + "\xBC");
  setNormalColour();
  row_ = bottom;
}

void Dialogue::showText(const Question& question) {
  // The budget comes with the question and is not measured from its text. From row 20 a budget of
  // 4 still fits; 5 starts a new page.
  if (question.budget + row_ > kLastTextRow) {
    clearScreen();
    drawScreenBox(1, platform::kRows, 1, platform::kColumns);
    // Must follow drawScreenBox, which leaves row_ on the bottom row.
    row_ = 2;
  } else {
    ++row_;
  }
  for (const std::string& line : wrapLines(question.text)) {
    printAt(row_, kTextColumn, line);
    ++row_;
  }
}

void Dialogue::showChoices(int column, std::span<const std::string_view> choices,
                           std::span<const std::string> values) {
  ++row_;
  for (std::size_t i = 0; i < choices.size(); ++i) {
    printAt(row_, column, choices[i]);
    // values may be shorter than choices; the remaining choices are printed alone.
    if (i < values.size()) printAt(row_, column + kValueOffset, values[i]);
    ++row_;
  }
}

// Number mode ends on the first accepted digit without Enter, name mode on Enter or the eighth
// character.
std::string Dialogue::askChoice(AnswerMode mode, int choices) {
  const std::size_t maximum = mode == AnswerMode::number ? 1 : kNameLength;
  setBrightColour();
  ++row_;
  video().showCursor(false);
  printAt(row_, kPromptColumn, "Your choice?");
  int column = kAnswerColumn;
  video().locate(row_, column);
  video().showCursor(true);
  beep();

  std::string answer;
  bool refused = false;  // until an acceptable key, Enter does not end the answer
  for (;;) {
    const platform::KeyEvent key = events_.waitKey();
    // Raised to upper case before any test, so the character checked, shown and stored is the same
    // one.
    const std::uint8_t c = upperCase(key.ch);
    bool enter = false;
    if (c == 8 || c == 127) {
      // With nothing typed, a delete key is ignored without a beep, and column cannot move left of
      // the answer's start.
      if (!answer.empty()) {
        answer.pop_back();
        --column;
        printAt(row_, column, " ");
        video().locate(row_, column);
      }
    } else if (c == 13) {
      enter = true;
    } else if (acceptable(mode, choices, c)) {
      if (mode == AnswerMode::number) answer.clear();
      answer += static_cast<char>(c);
      printAt(row_, column, std::string(1, static_cast<char>(c)));
      ++column;
      video().locate(row_, column);
      refused = false;
    } else {
      beep(2);
      // After "AB" and a refused ".", Enter does nothing until another acceptable character is
      // typed; deleting does not lift this.
      refused = true;
    }
    if (!refused && (enter || answer.size() >= maximum)) break;
  }

  setNormalColour();
  ++row_;
  video().showCursor(false);
  return answer;
}

void Dialogue::beep(int times) {
  for (int i = 0; i < times; ++i) machine_.beep();
}

void Dialogue::waitAnyKey() { events_.waitKey(); }

}  // namespace installer
