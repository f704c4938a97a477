/*
 * Takes the operator's answer, turns it into the radio's setting through a fixed table, sends it,
 * and then redraws the bar from the status book. The book is written before the drawing because
 * the drawing takes its values from there.
 */
#include "commands/vbt_slope_question.h"

#include <algorithm>
#include <array>

#include "commands/field_editor.h"
#include "commands/menu.h"
#include "screen/bars.h"
#include "text/basic_text.h"

namespace commands {

namespace {

// 31 - int(value x 3.1), 3.1 taken in single precision (3.0999999...), so 10 gives 1.
constexpr std::array<int, 11> kSettings{31, 28, 25, 22, 19, 16, 13, 10, 7, 4, 1};

struct Control {
  char letter;
  const char* command;
};
constexpr Control kControls[] = {{'V', "vb"}, {'H', "sh"}, {'L', "sl"}};

}  // namespace

// The clamp keeps the index inside the table: -3 counts as 0 and gives 31.
int vbtSlopeSetting(int operatorValue) {
  return kSettings[static_cast<std::size_t>(std::clamp(operatorValue, 0, 10))];
}

void vbtSlopeQuestion(core::ProgramContext& ctx, char letter) {
  // An empty answer counts as 0.
  const MenuRequest question{"", "0 to 10", 2, MenuStyle::PromptOnly, nullptr};
  int value =
      static_cast<int>(text::integerValue(askQuestion(ctx, question, FieldKind::ZeroToTen).text));
  int s = vbtSlopeSetting(value);
  // The setting goes out as two digits, so answer 8 with letter V sends "vb07;".
  std::string dd = text::padLeft(std::to_string(s), 2, '0');
  for (const Control& control : kControls) {
    if (control.letter != letter) continue;
    radio::send(ctx.link, control.command + dd + ";");
    core::StatusBook& book = ctx.status;
    // VBT is kept as sent, a slope as its distance from 31: answer 10 sends 01 and stores 30.
    if (letter == 'V')
      book.vbtSetting = s;
    else if (letter == 'H')
      book.slopeHighBars = 31 - s;
    else
      book.slopeLowBars = 31 - s;
    if (ctx.operatingScreen()) {
      if (letter == 'V')
        screen::drawVbtBar(ctx.video(), ctx.screen, book.vbtSetting);
      else
        screen::drawSlopeBars(ctx.video(), ctx.screen, book.slopeLowBars, book.slopeHighBars);
    }
  }
}

}  // namespace commands
