#include "commands/frequency_tuning.h"

#include <algorithm>

#include "commands/command_scope.h"
#include "core/status_announcements.h"
#include "files/frequency_forms.h"
#include "radio/frequency.h"
#include "radio/radio_link.h"
#include "screen/drawing.h"
#include "text/basic_text.h"

namespace commands {

namespace {
constexpr std::string_view kSpokenFrequencyKeys =
    ". Up or Down pauses and goes on that way, Right and Left make the step larger and smaller. "
    "Paused, Right or Left ends, Home ends back where it began.";
}  // namespace

namespace {

// Between frequency steps: a sixth of a second.
constexpr platform::Micros kFrequencyStepPause =
    platform::loopPasses(platform::kLoopsPerSecond / 6);

using core::ProgramContext;

constexpr char kTuningMark = '\x15';  // § beside the receive and transmit panels

// Row and column pairs for the tuning arrow, the source-list frequency, and the receive and
// transmit readouts.
struct Places {
  int markRow, markColumn;
  int shownRow, shownColumn;
  int rxRow, rxColumn;
  int txRow, txColumn;
};
constexpr Places kPlaces[2] = {
    {2, 25, 2, 26, 3, 5, 7, 5},   // operating screen: the first source-list row
    {14, 11, 14, 2, 3, 2, 6, 2},  // memory-files screen: the first listed source
};

// The § beside the receive panel, and beside the transmit panel when it shows the same VFO.
void drawPanelMarks(ProgramContext& ctx, bool splitOff) {
  platform::Video& video = ctx.video();
  screen::printAt(video, 4, 21, std::string(1, kTuningMark));
  if (splitOff) {
    screen::setNormalColour(video, ctx.screen);
    screen::printAt(video, 8, 21, std::string(1, kTuningMark));
  }
  screen::setHighlightColour(video, ctx.screen);
}

void clearMarks(ProgramContext& ctx, const Places& at, bool operating, bool splitOff) {
  platform::Video& video = ctx.video();
  screen::printAt(video, at.markRow, at.markColumn, " ");
  screen::setNormalColour(video, ctx.screen);
  if (operating) {
    screen::printAt(video, 4, 21, " ");
    if (splitOff) screen::printAt(video, 8, 21, " ");
  }
}

}  // namespace

std::int64_t steppedHertz(std::int64_t hz, int step) {
  return std::clamp(hz + step, radio::kLowestHz, radio::kHighestHz);
}

void frequencyTuning(ProgramContext& ctx, int direction) {
  const radio::RadioStatus& status = ctx.radioStatus;
  if (status.onMemory()) return;
  std::size_t vfo = status.sourceIndex() == 1 ? 1 : 0;
  core::KeptFrequency& kept = ctx.status.vfoFrequency[vfo];
  // Only the radio's own reply is a start: not before one came, nor a range's step.
  if (!kept.holdsReply()) return;

  platform::Video& video = ctx.video();
  const Places& at = kPlaces[!ctx.operatingScreen() ? 1 : 0];
  bool operating = ctx.operatingScreen();
  bool splitOff = !status.split;
  bool rit = status.rit;
  bool xit = status.xit;

  radio::send(ctx.link, "ai0;");
  ctx.autoInfoOn = false;
  armClockAndDisableKeys(ctx);

  TuningState state;
  state.mode = TuningMode::Frequency;
  state.markRow = at.markRow;
  state.markColumn = at.markColumn;
  screen::setHighlightColour(video, ctx.screen);
  state.markColour = ctx.screen.current;
  screen::printAt(video, at.markRow, at.markColumn, std::string(1, arrowOf(direction)));
  ctx.events.discardKeys(1);
  if (operating) drawPanelMarks(ctx, splitOff);

  RunningTuning running(ctx, state);
  enableTuningKeys(ctx);
  ctx.events.discardKeys(1);
  // Said once the keys steer it.
  ctx.announcer.say(std::string("Keyboard tuning of VFO ") + (vfo == 1 ? "B" : "A") + " " +
                    (direction > 0 ? "up" : "down") + std::string(kSpokenFrequencyKeys));
  state.direction = direction;
  state.step = direction;
  // Each step sends the VFO's reply form with the tuned digits ("FA" or "FB", upper case),
  // and keeps it as the VFO's reply; Home sends the reply it started from.
  const std::int64_t startingHz = *kept.hertz;
  screen::setHighlightColour(video, ctx.screen);

  while (!state.ended) {
    const std::int64_t tunedHz = steppedHertz(*kept.hertz, state.step);
    bool moved = tunedHz != *kept.hertz;
    kept.hertz = tunedHz;
    core::SourceLine& line = ctx.status.sourceLines[vfo];
    line.showHertz(tunedHz);
    const std::string shown = files::displayFormOf(tunedHz);
    // At the end of the range there is nothing new to send.
    if (moved) radio::send(ctx.link, radio::frequencyReply(static_cast<int>(vfo), tunedHz));
    tuningPause(ctx, kFrequencyStepPause);

    screen::printAt(video, at.shownRow, at.shownColumn, shown);
    if (moved) {
      // Said as the dial's are: "14.2501 MHz USB".
      radio::RadioStatus said = status;
      said.frequencyHz = tunedHz;
      ctx.announcer.sayFrequency(core::spokenTuning(said));
    }
    const std::string shifted =
        text::left(core::sourceLineText(core::shiftedLine(line, status.offsetHz)), 9);
    screen::printAt(video, at.rxRow, at.rxColumn, rit ? shifted : shown);
    if (splitOff) {
      screen::setNormalColour(video, ctx.screen);
      screen::printAt(video, at.txRow, at.txColumn, xit ? shifted : shown);
      screen::setHighlightColour(video, ctx.screen);
    }
    if (state.paused) waitWhilePaused(ctx, state);
  }

  clearMarks(ctx, at, operating, splitOff);
  if (state.restore) {
    // A frequency text is no memory write: it goes out unchanged.
    radio::send(ctx.link, radio::frequencyReply(static_cast<int>(vfo), startingHz));
    radio::send(ctx.link, "if;");
  }
  screen::setNormalColour(video, ctx.screen);
  ctx.announcer.say(state.restore ? "Keyboard tuning ended, back where it began"
                                  : "Keyboard tuning ended");
  endTuningKeys(ctx);
}

// The sign of the step is the direction and its size runs from 1 to 10000 in powers of ten. While
// paused, Left, Right and Home end the tuning instead, and Home also asks for the starting
// frequency back.
void frequencyTuningKey(ProgramContext& ctx, TuningState& state, TuningKey key) {
  int magnitude = state.step < 0 ? -state.step : state.step;
  switch (key) {
    case TuningKey::Up: directionKey(ctx, state, +1); break;
    case TuningKey::Down: directionKey(ctx, state, -1); break;
    case TuningKey::Right:
      if (state.paused)
        state.ended = true;
      else if (magnitude < 10000)
        state.step *= 10;
      break;
    case TuningKey::Left:
      if (state.paused)
        state.ended = true;
      else if (magnitude > 1)
        state.step /= 10;
      // The test for a size above 1 matters: dividing 1 by 10 would give 0, and tuning would stand
      // still.
      break;
    case TuningKey::Home:
      if (state.paused) {
        state.ended = true;
        state.restore = true;
      } else {
        state.step = state.direction;
      }
      break;
  }
}

}  // namespace commands
