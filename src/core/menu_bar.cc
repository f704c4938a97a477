/*
 * Blanks row 25, then prints the labelled keys from left to right, carrying the column from one to
 * the next.
 */
#include "core/menu_bar.h"

#include <string>

#include "screen/drawing.h"

namespace core {

void drawMenuBar(ProgramContext& ctx) {
  platform::Video& video = ctx.video();
  screen::printAt(video, 25, 1, std::string(80, ' '));
  int c = 1;
  int n = 0;
  for (const KeyCommand& row : ctx.programCommands.keys) {
    if (row.label.empty()) continue;
    ++n;
    std::string_view label = row.label;
    if (row.service == LoopService::OperatingScreenOnly && !ctx.operatingScreen()) label = "n/a";
    screen::setEmphasisColour(video, ctx.screen);
    screen::printAt(video, 25, c, std::to_string(n) + ")");
    screen::setNormalColour(video, ctx.screen);
    // Room for the number and its bracket: 2 for "1)", 3 for "10)".
    c += n <= 9 ? 2 : 3;
    screen::printAt(video, 25, c, label);
    // One blank follows the label: a first label of 5 characters starts at column 3 and puts "2)"
    // at 9.
    if (n <= 9) c += 1 + static_cast<int>(label.size());
  }
}

}  // namespace core
