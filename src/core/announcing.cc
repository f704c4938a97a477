/*
 * Connects the announcer to the environment and the screen. Both problem displays take the problem
 * out of the announcer, so one shown on the title screen does not appear again on the bottom row.
 */
#include "core/announcing.h"

#include "screen/drawing.h"

namespace core {

namespace {
constexpr int kTitleNoteRow = 21;
constexpr int kBottomRow = 25;
constexpr int kReceiveRow = 3;
constexpr int kReceiveColumnOperating = 5;
constexpr int kReceiveColumnFiles = 2;

std::string fitted(const std::string& s) { return s.substr(0, 80); }
}  // namespace

void startAnnouncing(ProgramContext& ctx) {
  if (std::optional<std::string> command = ctx.machine.environment(kAnnounceVariable)) {
    ctx.announcer.start(*command);
  }
}

void showAnnouncerProblemOnTitle(ProgramContext& ctx) {
  std::optional<std::string> problem = ctx.announcer.takeProblem();
  if (!problem) return;
  std::string line = fitted(*problem);
  // Centred: 40 characters start at column 21. The cut to 80 keeps the column from falling below
  // 1.
  screen::printAt(ctx.video(), kTitleNoteRow, static_cast<int>(80 - line.size()) / 2 + 1, line);
}

void showAnnouncerProblem(ProgramContext& ctx) {
  std::optional<std::string> problem = ctx.announcer.takeProblem();
  if (!problem) return;
  platform::Video& video = ctx.video();
  screen::setNormalColour(video, ctx.screen);
  // Blanks the row first, or a shorter message would leave old text to its right.
  screen::printAt(video, kBottomRow, 1, std::string(80, ' '));
  screen::printAt(video, kBottomRow, 1, fitted(*problem));
}

void restCursorForReader(ProgramContext& ctx) {
  if (!ctx.announcer.on()) return;
  ctx.cursorRow = kReceiveRow;
  ctx.cursorColumn = ctx.operatingScreen() ? kReceiveColumnOperating : kReceiveColumnFiles;
  ctx.cursorVisible = true;
  screen::moveToShowingCursor(ctx.video(), ctx.cursorRow, ctx.cursorColumn);
}

}  // namespace core
