/*
 * Turns one answer into radio commands: R, T and C each send a single command, and a number
 * becomes a run of up or down steps. offsetSteps counts them from the offset in ctx.radioStatus,
 * and stepOffsetTo updates that status itself after each command, so showStep can draw the new
 * value at once.
 */
#include "commands/increment_command.h"

#include <cstdlib>

#include "commands/command_scope.h"
#include "commands/field_editor.h"
#include "commands/menu.h"
#include "screen/drawing.h"
#include "text/basic_text.h"

namespace commands {

namespace {

// One step shown as the status display would show it: the offset, and the receive or
// transmit frequency that it moves.
void showStep(core::ProgramContext& ctx) {
  platform::Video& video = ctx.video();
  core::StatusBook& book = ctx.status;
  const radio::RadioStatus& status = ctx.radioStatus;
  bool rit = status.rit, xit = status.xit;
  if (rit || xit)
    screen::setHighlightColour(video, ctx.screen);
  else
    screen::setNormalColour(video, ctx.screen);
  const bool operating = ctx.operatingScreen();
  if (operating)
    screen::printAt(video, book.activeRows + 4, 36, status.offsetText());
  else
    screen::printAt(video, 23, 7, status.offsetText());

  // Rebuilt from the unshifted rxLine and txLine each time, so the shifts of successive steps do
  // not add up.
  book.rxShown = rit ? core::shiftedLine(book.rxLine, status.offsetHz) : book.rxLine;
  book.txShown = xit ? core::shiftedLine(book.txLine, status.offsetHz) : book.txLine;
  auto frequencyOf = [](const core::SourceLine& line) {
    return text::left(core::sourceLineText(line), 9);
  };
  if (rit) screen::printAt(video, 3, operating ? 5 : 2, frequencyOf(book.rxShown));
  if (xit) screen::printAt(video, operating ? 7 : 6, operating ? 5 : 2, frequencyOf(book.txShown));
}

}  // namespace

void stepOffsetTo(core::ProgramContext& ctx, int target) {
  // Counted once before the loop, because each pass changes the offset it is measured from.
  int n = offsetSteps(ctx.radioStatus.offsetHz, target);
  if (n == 0) return;
  const int direction = n < 0 ? -1 : 1;
  const char* command = n < 0 ? "rd;" : "ru;";
  for (int i = 0; i < std::abs(n); ++i) {
    radio::send(ctx.link, command);
    radio::shortPause(ctx.link);
    ctx.radioStatus.setOffset(ctx.radioStatus.offsetHz + 10 * direction);
    showStep(ctx);
  }
}

int offsetSteps(int offsetHz, int target) {
  // Both in hertz, so the half-way case is exact: n = (target - current) / 10.
  std::int64_t difference = std::int64_t{target} * 10 - offsetHz;
  // Division truncates toward zero, so a negative remainder is moved up to make q the floor and r
  // 0 to 9. From 5 Hz to target 0 the difference is -5: q becomes -1 and r 5, the odd q rises to
  // 0, and no step is sent.
  std::int64_t q = difference / 10, r = difference % 10;
  if (r < 0) {
    q -= 1;
    r += 10;
  }
  if (r > 5 || (r == 5 && q % 2 != 0)) q += 1;
  return static_cast<int>(q);
}

void incrementCommand(core::ProgramContext& ctx) {
  CommandScope scope(ctx);
  FieldAnswer answer = askQuestion(ctx, {"RTCQ", "Change", 3, MenuStyle::List, &kIncrementTuneMenu},
                                   FieldKind::OffsetOrChoice);
  radio::RadioLink& link = ctx.link;
  if (answer.text == "R") {
    radio::send(link, ctx.radioStatus.rit ? "rt0;" : "rt1;");
  } else if (answer.text == "T") {
    radio::send(link, ctx.radioStatus.xit ? "xt0;" : "xt1;");
  } else if (answer.text == "C") {
    radio::send(link, "rc;");
    ctx.radioStatus.setOffset(0);
  } else if (!answer.text.empty() && answer.text != "Q") {
    // Q is kept out because its offset is the default 0, and stepping there would wipe out the
    // current offset.
    stepOffsetTo(ctx, answer.offset);
  }
}

}  // namespace commands
