/*
 * Redraws row 25 from the label table, the numbers in one colour and the labels in another.
 */
#include "commands/menu_bar.h"

#include <string>

#include "screen/drawing.h"

namespace commands {

void drawMenuBar(core::ProgramContext& ctx) {
  platform::Video& video = ctx.video();
  screen::PrintAt(video, 25, 1, std::string(80, ' '));
  int c = 1;
  for (int n = 1; n <= 10; ++n) {
    std::string_view label = kMenuBarLabels[static_cast<std::size_t>(n - 1)];
    if (n == 7 && !ctx.operatingScreen()) label = "n/a";  // no scanning from the files screen
    screen::SetEmphasisColour(video, ctx.screen);
    screen::PrintAt(video, 25, c, std::to_string(n) + ")");
    screen::SetNormalColour(video, ctx.screen);
    // "10)" is one column wider than the others; with the full labels it starts in column 73 and
    // Quit ends in 79.
    c += n <= 9 ? 2 : 3;
    screen::PrintAt(video, 25, c, label);
    if (n <= 9) c += 1 + static_cast<int>(label.size());
  }
}

}  // namespace commands
