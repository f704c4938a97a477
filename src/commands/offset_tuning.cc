#include "commands/offset_tuning.h"

#include <cstdlib>

#include "commands/command_scope.h"
#include "core/spoken_words.h"
#include "files/frequency_forms.h"
#include "radio/radio_link.h"
#include "screen/drawing.h"
#include "text/basic_text.h"

namespace commands {

namespace {

using core::ProgramContext;

constexpr char kTuningMark = '\x15';

// The mark before the offset is emphasised, the offset itself highlighted, while an
// offset applies.
void SetMarkColour(ProgramContext& ctx, bool emphasised) {
  if (emphasised)
    screen::SetEmphasisColour(ctx.video(), ctx.screen);
  else
    screen::SetNormalColour(ctx.video(), ctx.screen);
}

void SetOffsetColour(ProgramContext& ctx, bool highlighted) {
  if (highlighted)
    screen::SetHighlightColour(ctx.video(), ctx.screen);
  else
    screen::SetNormalColour(ctx.video(), ctx.screen);
}

// Characters 1 to 9 of shown become the frequency of line moved by the status offset.
void shiftInto(std::string& shown, const std::string& line, int offsetHz) {
  shown = text::fitRight(shown.empty() ? line : shown, 16);
  shown.replace(0, 9, files::applyOffset(text::left(line, 9), offsetHz));
}

}  // namespace

void offsetTuning(ProgramContext& ctx, int direction) {
  platform::Video& video = ctx.video();
  bool operating = ctx.operatingScreen();
  radio::RadioStatus& status = ctx.radioStatus;
  bool rit = status.rit;
  bool xit = status.xit;
  core::StatusBook& book = ctx.status;

  armClockAndDisableKeys(ctx);
  TuningState state;
  state.mode = TuningMode::Offset;
  state.direction = direction;
  state.step = 10 * direction;
  if (operating) {
    if (rit) {
      screen::SetEmphasisColour(video, ctx.screen);
      screen::PrintAt(video, 4, 21, std::string(1, kTuningMark));
    }
    if (xit) {
      screen::SetNormalColour(video, ctx.screen);
      screen::PrintAt(video, 8, 21, std::string(1, kTuningMark));
    }
    screen::SetNormalColour(video, ctx.screen);
  }
  // The offset line follows the source list (the blank after the increment word).
  state.markRow = operating ? book.activeRows + 4 : 23;
  state.markColumn = operating ? 25 : 13;
  SetMarkColour(ctx, rit || xit);
  state.markColour = ctx.screen.current;
  screen::PrintAt(video, state.markRow, state.markColumn, std::string(1, arrowOf(direction)));
  screen::SetNormalColour(video, ctx.screen);
  ctx.events.discardKeys(1);
  radio::send(ctx.link, "ai0;");
  ctx.autoInfoOn = false;

  RunningTuning running(ctx, state);
  enableTuningKeys(ctx);
  // Said once the keys steer it.
  ctx.announcer.say(std::string("Keyboard tuning of the RIT and XIT offset ") + (direction > 0 ? "up" : "down") +
                    ". Right or Left pauses and goes on that way, Up is faster, Down slower. Paused, Up or "
                    "Down ends.");
  state.pauseLength = kSlowOffsetPause;
  int limit = ctx.link.identity.offsetLimitHz;

  while (!state.ended) {
    int offset = status.offsetHz;
    if (std::abs(offset) >= limit) {
      state.ended = true;
    } else {
      radio::send(ctx.link, state.step > 0 ? "ru;" : "rd;");
      offset += state.step;
      status.setOffset(offset);
      SetOffsetColour(ctx, rit || xit);
      screen::PrintAt(video, operating ? book.activeRows + 4 : 23, operating ? 36 : 7,
                      text::left(status.offsetText(), 5));
      ctx.announcer.sayFrequency("offset " + core::spokenOffset(status.offsetHz));
    }
    tuningPause(ctx, state.pauseLength);
    if (rit) shiftInto(book.rxShown, book.rxText, status.offsetHz);
    if (xit) shiftInto(book.txShown, book.txText, status.offsetHz);
    std::size_t width = operating ? 13 : 12;
    if (rit) {
      screen::SetHighlightColour(video, ctx.screen);
      screen::PrintAt(video, 3, operating ? 5 : 2, text::left(book.rxShown, static_cast<long>(width)));
      screen::SetNormalColour(video, ctx.screen);
    }
    if (xit) {
      screen::SetNormalColour(video, ctx.screen);
      screen::PrintAt(video, operating ? 7 : 6, operating ? 5 : 2,
                      text::left(book.txShown, static_cast<long>(width)));
    }
    if (state.paused) waitWhilePaused(ctx, state);
  }

  if (!(rit || xit)) screen::SetNormalColour(video, ctx.screen);
  screen::PrintAt(video, state.markRow, state.markColumn, " ");
  screen::SetNormalColour(video, ctx.screen);
  if (operating) {
    if (rit) screen::PrintAt(video, 4, 21, " ");
    if (xit) screen::PrintAt(video, 8, 21, " ");
  }
  radio::send(ctx.link, "ai0;");
  ctx.announcer.say("Keyboard tuning ended");
  endTuningKeys(ctx);
}

void offsetTuningKey(ProgramContext& ctx, TuningState& state, TuningKey key) {
  switch (key) {
    case TuningKey::Right: directionKey(ctx, state, +1); break;
    case TuningKey::Left: directionKey(ctx, state, -1); break;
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
