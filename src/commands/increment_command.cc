#include "commands/increment_command.h"

#include <cstdlib>

#include "commands/field_editor.h"
#include "commands/menu.h"
#include "commands/put_text.h"
#include "core/start_up.h"
#include "radio/frequency_forms.h"
#include "screen/drawing.h"
#include "text/basic_text.h"

namespace commands {

namespace {

constexpr long kOffsetAt = 19, kOffsetLength = 5, kRitAt = 24, kXitAt = 25;

bool on(const core::ProgramContext& ctx, long position) { return text::charAt(ctx.statusText, position) == '1'; }

// One step shown as the status display would show it: the offset, and the receive or
// transmit frequency that it moves.
void showStep(core::ProgramContext& ctx) {
  platform::Video& video = ctx.video();
  core::StatusBook& book = ctx.status;
  bool rit = on(ctx, kRitAt), xit = on(ctx, kXitAt);
  ctx.screen.reverseAllowed = rit || xit;
  if (rit || xit)
    screen::SetEmphasisColour(video, ctx.screen);
  else
    screen::SetNormalColour(video, ctx.screen);
  const bool operating = ctx.displayMode() == 0;
  if (operating)
    screen::PrintAt(video, book.activeRows + 4, 36, radio::offsetText(ctx.statusText));
  else
    screen::PrintAt(video, 23, 7, radio::offsetText(ctx.statusText));

  book.rxShown = book.rxText;
  book.txShown = book.txText;
  if (rit) putText(book.rxShown, 1, radio::applyStatusOffset(text::left(book.rxText, 9), ctx.statusText));
  if (xit) putText(book.txShown, 1, radio::applyStatusOffset(text::left(book.txText, 9), ctx.statusText));
  if (rit) screen::PrintAt(video, 3, operating ? 5 : 2, text::left(book.rxShown, 9));
  if (xit) screen::PrintAt(video, operating ? 7 : 6, operating ? 5 : 2, text::left(book.txShown, 9));
}

void stepOffsetTo(core::ProgramContext& ctx, int target) {
  int n = offsetSteps(text::mid(ctx.statusText, kOffsetAt, kOffsetLength), target);
  if (n == 0) return;
  const int direction = n < 0 ? -1 : 1;
  const char* command = n < 0 ? "rd;" : "ru;";
  for (int i = 0; i < std::abs(n); ++i) {
    radio::sendCommand(ctx.link, command);
    radio::shortPause(ctx.link);
    ctx.statusText = text::fitRight(ctx.statusText, 38);
    putText(ctx.statusText, kOffsetAt, steppedOffset(text::mid(ctx.statusText, kOffsetAt, kOffsetLength), direction));
    showStep(ctx);
  }
}

}  // namespace

int offsetSteps(std::string_view statusOffset, int target) {
  // Both in hertz, so the half-way case is exact: n = (target - current) / 10.
  std::int64_t difference = std::int64_t{target} * 10 - text::integerValue(statusOffset);
  std::int64_t q = difference / 10, r = difference % 10;
  if (r < 0) {
    q -= 1;
    r += 10;
  }
  if (r > 5 || (r == 5 && q % 2 != 0)) q += 1;
  return static_cast<int>(q);
}

std::string steppedOffset(std::string_view statusOffset, int direction) {
  std::int64_t hz = text::integerValue(statusOffset) + 10 * direction;
  return (hz < 0 ? "-" : "+") + text::padLeft(std::to_string(std::llabs(hz)), 4, '0');
}

void incrementCommand(core::ProgramContext& ctx) {
  core::commandPrologue(ctx);
  showMenu(ctx, MenuRequest{"RTCQ", "Change", 3, MenuStyle::List, &kIncrementTuneMenu});
  FieldAnswer answer = readField(ctx, FieldKind::OffsetOrChoice);
  radio::RadioLink& link = ctx.link;
  if (answer.text == "R") {
    radio::sendCommand(link, text::charAt(ctx.statusText, kRitAt) == '0' ? "rt1;" : "rt0;");
  } else if (answer.text == "T") {
    radio::sendCommand(link, text::charAt(ctx.statusText, kXitAt) == '0' ? "xt1;" : "xt0;");
  } else if (answer.text == "C") {
    radio::sendCommand(link, "rc;");
    ctx.statusText = text::fitRight(ctx.statusText, 38);
    putText(ctx.statusText, kOffsetAt, "+0000");
  } else if (!answer.text.empty() && answer.text != "Q") {
    stepOffsetTo(ctx, answer.offset);
  }
  commandEpilogue(ctx);
}

}  // namespace commands
