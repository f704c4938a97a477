#include "memories/scan_pause.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "core/key_table.h"
#include "core/radio_sharing.h"
#include "core/said_text.h"
#include "core/spoken_words.h"
#include "files/frequency_forms.h"
#include "memories/scan_table.h"
#include "screen/drawing.h"
#include "text/basic_text.h"

namespace memories {

namespace {

using core::ClaimedKey;
using core::ProgramContext;

constexpr std::string_view kPausedHint =
    "Press [ESC] to abort, [ENTER] to exit with changes, any other to continue";

// The channel or frequency the scan stood on when Esc was pressed.
std::string spokenScanStop(const ScanState& state) {
  if (state.lastKind == files::ScanKind::range && !state.lastRangeText.empty()) {
    return "Scanning paused at " + core::spokenFrequency(text::integerValue(
                                       files::displayToWireFrequency(state.lastRangeText)));
  }
  if (state.lastGroupChannel >= 0) {
    std::string channel = std::to_string(state.lastGroupChannel);
    return "Scanning paused on channel " +
           std::string(2 - std::min<std::size_t>(channel.size(), 2), '0') + channel;
  }
  return "Scanning paused";
}

void setEscape(ProgramContext& ctx, platform::KeyState state) {
  core::setKeysState(ctx, {ClaimedKey::Esc}, state);
}

void blankRow25(ProgramContext& ctx) { screen::printAt(ctx.video(), 25, 1, std::string(80, ' ')); }

}  // namespace

void scanEscapeKey(ProgramContext& ctx) {
  if (ctx.scan) pauseDialogue(ctx, *ctx.scan);
}

void abortRunningScan(ProgramContext& ctx) {
  if (ctx.scan) ctx.scan->stopRequested = ctx.scan->abortRequested = true;
}

RunningScan::RunningScan(ProgramContext& ctx, ScanState& state) : ctx_(ctx) { ctx.scan = &state; }
RunningScan::~RunningScan() {
  ctx_.scan = nullptr;
  setEscape(ctx_, platform::KeyState::Disabled);
}

void dwell(ProgramContext& ctx, ScanState& state, int dwellValue) {
  double passes = std::round(static_cast<double>(platform::kLoopsPerSecond) * dwellValue * 0.8);
  platform::Micros deadline =
      ctx.machine.now() + platform::loopPasses(static_cast<std::int64_t>(passes));
  state.pausedFor = platform::Micros(0);
  // A press held since the last dwell runs the dialogue as this one claims the key.
  setEscape(ctx, platform::KeyState::Enabled);
  for (;;) {
    if (state.pausedFor == platform::Micros(0))
      ctx.events.waitUntil(
          [&state] { return state.stopRequested || state.pausedFor > platform::Micros(0); },
          deadline);
    if (state.stopRequested || state.pausedFor == platform::Micros(0)) break;
    // The count resumes where Esc interrupted it.
    deadline += state.pausedFor;
    state.pausedFor = platform::Micros(0);
  }
  // Until the next dwell a press is kept for it, so that dwells of no time with the line
  // busy between them cannot miss it.
  setEscape(ctx, platform::KeyState::Held);
}

void takeRangeStepKey(ProgramContext& ctx, ScanState& state) {
  // Esc held since a group's dwell (a "Both" scan) is a press too.
  platform::Events::KeyId esc = ctx.key(ClaimedKey::Esc);
  if (esc >= 0 && ctx.events.keyPressHeld(esc)) {
    pauseDialogue(ctx, state);
    return;
  }
  std::optional<platform::KeyEvent> key = ctx.events.readKey();
  if (key && key->ch == 27) pauseDialogue(ctx, state);
}

void pauseDialogue(ProgramContext& ctx, ScanState& state) {
  platform::Micros started = ctx.machine.now();
  platform::Video& video = ctx.video();
  setEscape(ctx, platform::KeyState::Disabled);
  ctx.machine.beep();
  screen::printAt(video, 21, 5, "[Scanning paused]");
  blankRow25(ctx);
  // The frequency held back from the last steps is the one this names.
  ctx.announcer.dropPendingFrequency();
  core::printSaid(ctx, 25, 1, kPausedHint, spokenScanStop(state) + ". " + std::string(kPausedHint));
  platform::KeyEvent key = core::waitForOperator(ctx);
  blankRow25(ctx);
  if (key.ch == 27 || key.ch == 13) {
    state.stopRequested = true;
    if (key.ch == 27) state.abortRequested = true;
  } else {
    drawScanSeparator(ctx);
  }
  state.pausedFor = std::max(ctx.machine.now() - started, platform::Micros(1));
}

}  // namespace memories
