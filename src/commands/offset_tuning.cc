#include "commands/offset_tuning.h"

#include <cstdlib>

#include "commands/command_scope.h"
#include "core/spoken_words.h"
#include "radio/radio_link.h"
#include "screen/drawing.h"
#include "text/basic_text.h"

namespace commands {

namespace {

using core::ProgramContext;

constexpr char kTuningMark = '\x15';

// The mark before the offset is emphasised, the offset itself highlighted, while an
// offset applies.
void setMarkColour(ProgramContext& ctx, bool emphasised) {
  if (emphasised)
    screen::setEmphasisColour(ctx.video(), ctx.screen);
  else
    screen::setNormalColour(ctx.video(), ctx.screen);
}

void setOffsetColour(ProgramContext& ctx, bool highlighted) {
  if (highlighted)
    screen::setHighlightColour(ctx.video(), ctx.screen);
  else
    screen::setNormalColour(ctx.video(), ctx.screen);
}

// Characters 1 to 9 of shown become the frequency of line moved by the status offset.
// Which offsets apply, and where the operating screen or the list shows them.
struct OffsetView {
  bool rit = false;
  bool xit = false;
  bool operating = false;
};

OffsetView offsetViewOf(ProgramContext& ctx) {
  return {ctx.radioStatus.rit, ctx.radioStatus.xit, ctx.operatingScreen()};
}

// The offset line follows the source list (the blank after the increment word).
int offsetRowOf(const ProgramContext& ctx, const OffsetView& view) {
  return view.operating ? ctx.status.activeRows + 4 : 23;
}

// The marks beside the receive and transmit lines of the offsets that apply.
void drawOffsetMarks(ProgramContext& ctx, const OffsetView& view) {
  platform::Video& video = ctx.video();
  if (view.rit) {
    screen::setEmphasisColour(video, ctx.screen);
    screen::printAt(video, 4, 21, std::string(1, kTuningMark));
  }
  if (view.xit) {
    screen::setNormalColour(video, ctx.screen);
    screen::printAt(video, 8, 21, std::string(1, kTuningMark));
  }
  screen::setNormalColour(video, ctx.screen);
}

// The arrow of the direction on the offset line; the radio stops telling its changes.
void beginOffsetTuning(ProgramContext& ctx, const OffsetView& view, TuningState& state) {
  platform::Video& video = ctx.video();
  if (view.operating) drawOffsetMarks(ctx, view);
  state.markRow = offsetRowOf(ctx, view);
  state.markColumn = view.operating ? 25 : 13;
  setMarkColour(ctx, view.rit || view.xit);
  state.markColour = ctx.screen.current;
  screen::printAt(video, state.markRow, state.markColumn, std::string(1, arrowOf(state.direction)));
  screen::setNormalColour(video, ctx.screen);
  ctx.events.discardKeys(1);
  radio::send(ctx.link, "ai0;");
  ctx.autoInfoOn = false;
}

// One 10 Hz step, shown and said; at the radio's limit the tuning ends instead.
void stepOffset(ProgramContext& ctx, const OffsetView& view, TuningState& state) {
  radio::RadioStatus& status = ctx.radioStatus;
  int offset = status.offsetHz;
  if (std::abs(offset) >= ctx.link.identity.offsetLimitHz) {
    state.ended = true;
    return;
  }
  radio::send(ctx.link, state.step > 0 ? "ru;" : "rd;");
  offset += state.step;
  status.setOffset(offset);
  setOffsetColour(ctx, view.rit || view.xit);
  screen::printAt(ctx.video(), offsetRowOf(ctx, view), view.operating ? 36 : 7,
                  text::left(status.offsetText(), 5));
  ctx.announcer.sayFrequency("offset " + core::spokenOffset(status.offsetHz));
}

// The receive and transmit frequencies the offset makes, on the lines it applies to.
void drawShiftedLines(ProgramContext& ctx, const OffsetView& view) {
  platform::Video& video = ctx.video();
  core::StatusBook& book = ctx.status;
  const int offsetHz = ctx.radioStatus.offsetHz;
  if (view.rit) book.rxShown = core::shiftedLine(book.rxLine, offsetHz);
  if (view.xit) book.txShown = core::shiftedLine(book.txLine, offsetHz);
  const long width = view.operating ? 13 : 12;
  if (view.rit) {
    screen::setHighlightColour(video, ctx.screen);
    screen::printAt(video, 3, view.operating ? 5 : 2,
                    text::left(core::sourceLineText(book.rxShown), width));
    screen::setNormalColour(video, ctx.screen);
  }
  if (view.xit) {
    screen::setNormalColour(video, ctx.screen);
    screen::printAt(video, view.operating ? 7 : 6, view.operating ? 5 : 2,
                    text::left(core::sourceLineText(book.txShown), width));
  }
}

// The arrow and the marks go; the radio is told again to keep its changes to itself.
void finishOffsetTuning(ProgramContext& ctx, const OffsetView& view, const TuningState& state) {
  platform::Video& video = ctx.video();
  if (!(view.rit || view.xit)) screen::setNormalColour(video, ctx.screen);
  screen::printAt(video, state.markRow, state.markColumn, " ");
  screen::setNormalColour(video, ctx.screen);
  if (view.operating) {
    if (view.rit) screen::printAt(video, 4, 21, " ");
    if (view.xit) screen::printAt(video, 8, 21, " ");
  }
  radio::send(ctx.link, "ai0;");
  ctx.announcer.say("Keyboard tuning ended");
}

}  // namespace

void offsetTuning(ProgramContext& ctx, int direction) {
  const OffsetView view = offsetViewOf(ctx);
  armClockAndDisableKeys(ctx);
  TuningState state;
  state.mode = TuningMode::Offset;
  state.direction = direction;
  state.step = 10 * direction;
  beginOffsetTuning(ctx, view, state);

  RunningTuning running(ctx, state);
  enableTuningKeys(ctx);
  // Said once the keys steer it.
  ctx.announcer.say(
      std::string("Keyboard tuning of the RIT and XIT offset ") + (direction > 0 ? "up" : "down") +
      ". Right or Left pauses and goes on that way, Up is faster, Down slower. Paused, Up or "
      "Down ends.");
  state.pauseLength = kSlowOffsetPause;
  while (!state.ended) {
    stepOffset(ctx, view, state);
    tuningPause(ctx, state.pauseLength);
    drawShiftedLines(ctx, view);
    if (state.paused) waitWhilePaused(ctx, state);
  }
  finishOffsetTuning(ctx, view, state);
  endTuningKeys(ctx);
}

void offsetTuningKey(ProgramContext& ctx, TuningState& state, TuningKey key) {
  switch (key) {
    case TuningKey::Right: directionKey(ctx, state, +1); break;
    case TuningKey::Left: directionKey(ctx, state, -1); break;
    // A new pace counts from the next pause. While paused, Up and Down also end the mode, whereas
    // Home only sets the slow pace.
    case TuningKey::Up:
      state.pauseLength = kFastOffsetPause;
      if (state.paused) state.ended = true;
      break;
    case TuningKey::Down:
      state.pauseLength = kSlowOffsetPause;
      if (state.paused) state.ended = true;
      break;
    case TuningKey::Home: state.pauseLength = kSlowOffsetPause; break;
  }
}

}  // namespace commands
