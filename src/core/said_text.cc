/*
 * Puts text on the screen and hands its words to the announcer in one call; the key-waiting form
 * also leaves a visible cursor behind the text.
 */
#include "core/said_text.h"

#include <string>

#include "core/spoken_words.h"
#include "screen/drawing.h"

namespace core {

void printSaid(ProgramContext& ctx, int row, int column, std::string_view text,
               std::string_view spoken) {
  screen::printAt(ctx.video(), row, column, text);
  ctx.announcer.say(spoken.empty() ? plainWords(text) : std::string(spoken));
}

void printSaidAwaitingKey(ProgramContext& ctx, int row, int column, std::string_view text) {
  printSaid(ctx, row, column, text);
  // Trailing blanks do not count: "Ready  " at column 1 puts the cursor at 6, and all-blank text
  // leaves it at the starting column.
  std::size_t shown = text.find_last_not_of(' ');
  ctx.cursorRow = row;
  ctx.cursorColumn =
      std::min(80, column + static_cast<int>(shown == std::string_view::npos ? 0 : shown + 1));
  ctx.cursorVisible = true;
  screen::moveToShowingCursor(ctx.video(), ctx.cursorRow, ctx.cursorColumn);
}

}  // namespace core
