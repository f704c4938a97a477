#include "commands/tuning_keys.h"

#include "commands/command_scope.h"
#include "commands/frequency_tuning.h"
#include "commands/offset_tuning.h"
#include "core/key_table.h"
#include "core/radio_sharing.h"
#include "screen/drawing.h"

namespace commands {

namespace {

using core::ClaimedKey;
using core::ProgramContext;

struct KeyOfTuning {
  ClaimedKey claimed;
  TuningKey key;
};
// Each tuning key has two claimed keys, and both need a row: enabling the keys and polling for
// held presses both walk this table.
constexpr KeyOfTuning kTuningKeys[] = {
    {ClaimedKey::PadUp, TuningKey::Up},       {ClaimedKey::ExtUp, TuningKey::Up},
    {ClaimedKey::PadDown, TuningKey::Down},   {ClaimedKey::ExtDown, TuningKey::Down},
    {ClaimedKey::PadLeft, TuningKey::Left},   {ClaimedKey::ExtLeft, TuningKey::Left},
    {ClaimedKey::PadRight, TuningKey::Right}, {ClaimedKey::ExtRight, TuningKey::Right},
    {ClaimedKey::PadHome, TuningKey::Home},   {ClaimedKey::ExtHome, TuningKey::Home},
};

// Needs a running mode, since ctx.tuning is dereferenced; the callers test it first.
void react(ProgramContext& ctx, TuningKey key) {
  TuningState& state = *ctx.tuning;
  if (state.mode == TuningMode::Frequency)
    frequencyTuningKey(ctx, state, key);
  else
    offsetTuningKey(ctx, state, key);
}

// From the main loop an arrow starts its mode; during a mode it steers it.
void arrow(ProgramContext& ctx, TuningKey key) {
  if (ctx.tuning) {
    react(ctx, key);
    return;
  }
  switch (key) {
    case TuningKey::Up: frequencyTuning(ctx, +1); break;
    case TuningKey::Down: frequencyTuning(ctx, -1); break;
    case TuningKey::Right: offsetTuning(ctx, +1); break;
    case TuningKey::Left: offsetTuning(ctx, -1); break;
    case TuningKey::Home: break;
  }
}

// A press of the key whose handler runs the mode is only remembered; take it here. An
// enabled key that is not running never has a remembered press.
void takeRememberedPresses(ProgramContext& ctx) {
  for (const KeyOfTuning& k : kTuningKeys) {
    platform::Events::KeyId id = ctx.key(k.claimed);
    if (id < 0 || !ctx.tuning || !ctx.events.keyPressHeld(id)) continue;
    // Cleared before react, so that the next poll does not act on the same press again, and
    // enabled again at once so that the key keeps working.
    ctx.events.setKeyState(id, platform::KeyState::Disabled);  // forgets the press
    ctx.events.setKeyState(id, platform::KeyState::Enabled);
    react(ctx, k.key);
  }
}

}  // namespace

void upArrowKey(ProgramContext& ctx) { arrow(ctx, TuningKey::Up); }
void downArrowKey(ProgramContext& ctx) { arrow(ctx, TuningKey::Down); }
void leftArrowKey(ProgramContext& ctx) { arrow(ctx, TuningKey::Left); }
void rightArrowKey(ProgramContext& ctx) { arrow(ctx, TuningKey::Right); }
void homeKey(ProgramContext& ctx) {
  if (ctx.tuning) react(ctx, TuningKey::Home);
}

RunningTuning::RunningTuning(ProgramContext& ctx, TuningState& state) : ctx_(ctx) {
  ctx.tuning = &state;
}
RunningTuning::~RunningTuning() { ctx_.tuning = nullptr; }

void enableTuningKeys(ProgramContext& ctx) {
  for (const KeyOfTuning& k : kTuningKeys)
    core::setKeysState(ctx, {k.claimed}, platform::KeyState::Enabled);
}

void endTuningKeys(ProgramContext& ctx) {
  armClockAndDisableKeys(ctx);  // the same keys as a command's start ...
  ctx.events.stopTimer();       // ... without the clock
  // Home too, so that outside tuning it is an ordinary keystroke again.
  core::setKeysState(ctx, {ClaimedKey::PadHome, ClaimedKey::ExtHome}, platform::KeyState::Disabled);
}

void tuningPause(ProgramContext& ctx, platform::Micros duration) {
  platform::Micros deadline = ctx.machine.now() + duration;
  core::OperatorWait wait(ctx);  // between steps, a client's set may run
  ctx.events.waitUntil(
      [&ctx] {
        takeRememberedPresses(ctx);
        return false;
      },
      deadline);
}

void waitWhilePaused(ProgramContext& ctx, const TuningState& state) {
  core::OperatorWait wait(ctx);
  ctx.events.waitUntil([&ctx, &state] {
    takeRememberedPresses(ctx);
    return !state.paused || state.ended;
  });
}

char arrowOf(int direction) { return direction > 0 ? '\x18' : '\x19'; }

void drawTuningMark(ProgramContext& ctx, const TuningState& state, char glyph) {
  platform::Video& video = ctx.video();
  screen::ColourPair kept = ctx.screen.current;
  video.setColour(state.markColour.fg, state.markColour.bg);
  screen::printAt(video, state.markRow, state.markColumn, std::string(1, glyph));
  video.setColour(kept.fg, kept.bg);
}

void directionKey(ProgramContext& ctx, TuningState& state, int direction) {
  state.direction = direction;
  state.step = direction * (state.step < 0 ? -state.step : state.step);
  if (state.paused) drawTuningMark(ctx, state, arrowOf(direction));
  state.paused = !state.paused;
}

}  // namespace commands
