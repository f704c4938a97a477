#include "memories/range_scan.h"

#include <algorithm>

#include "core/memory_sets.h"
#include "core/said_text.h"
#include "core/spoken_words.h"
#include "core/status_book.h"
#include "files/frequency_forms.h"
#include "memories/scan_pause.h"
#include "memories/scan_table.h"
#include "radio/frequency.h"
#include "radio/memory_channel.h"
#include "radio/memory_reply.h"
#include "radio/radio_link.h"
#include "screen/drawing.h"
#include "text/basic_text.h"

namespace memories {

namespace {

// Each step of a range waits a sixth of a second for the radio, then the speed's pause:
// (99 - speed) x 200 + 1 passes, at most about 99 ms.
constexpr platform::Micros kRangeStepPause = platform::loopPasses(platform::kLoopsPerSecond / 6);
constexpr platform::Micros speedPause(int speed) {
  return platform::loopPasses((99 - speed) * 200 + 1);
}

struct Limit {
  std::int64_t hz;
  std::string mode;  // three characters
};

Limit limitOf(core::ProgramContext& ctx, int channel) {
  const std::string& full = ctx.sets.currentSet.full[static_cast<std::size_t>(channel)];
  return {text::integerValue(files::displayToWireFrequency(text::mid(full, 5, 9))),
          text::mid(full, 15, 3)};
}

}  // namespace

void scanRange(core::ProgramContext& ctx, ScanState& state, int n) {
  const files::ScanRecord& range = state.entry(files::ScanKind::range, n);
  if (!namesChannel(range.begin) || !namesChannel(range.end)) return;
  ShowRunningScanTable(ctx, state, files::ScanKind::range);
  state.lastKind = files::ScanKind::range;
  platform::Video& video = ctx.video();

  int b = scanValue(range.begin), e = scanValue(range.end);
  Limit begin = limitOf(ctx, b), end = limitOf(ctx, e);
  std::string beginText = radio::channelDigits(b), endText = radio::channelDigits(e);
  // Its frequency and mode go back to the radio: a broken reply fails the read.
  std::optional<radio::MemoryContents> beginMemory = radio::askMemoryContents(ctx.link, beginText);
  if (!beginMemory) return;

  // The steps count from the radio's memory; whether there are more, from the file's ends.
  std::int64_t stepped = beginMemory->frequencyHz;
  int step = begin.hz < end.hz ? 10 : begin.hz > end.hz ? -10 : 0;
  if (step != 0) {
    drawScanSeparator(ctx);
    core::printSaid(ctx, 22, 2, "Scan range [" + beginText + "] to [" + endText + "]",
                    "Scan range, channel " + beginText + " to channel " + endText);
  }
  radio::send(ctx.link, "fn0;");
  radio::send(ctx.link, "md" + text::decimalText(beginMemory->mode) + ";");

  int speed = std::clamp(scanValue(range.dwell), 0, 99);
  std::int64_t f = begin.hz;
  while (!state.stopRequested && ((step > 0 && f < end.hz) || (step < 0 && f > end.hz))) {
    f = stepped + step;
    if (f < 0 || f > radio::kHighestWireHz) break;  // not representable in eleven digits
    stepped = f;
    core::keepRangeStep(ctx.status, ctx.radioStatus.sourceIndex(), f);
    state.lastRangeText = files::displayFormOf(f);
    radio::send(ctx.link, core::rangeStepCommand(f));
    ctx.events.pause(kRangeStepPause);
    screen::printAt(video, 23, 8, state.lastRangeText + " " + begin.mode);
    // Thinned as a turning dial's are: the steps come faster than they can be said.
    ctx.announcer.sayFrequency(core::spokenFrequency(f) + " " + core::plainWords(begin.mode));
    ctx.events.pause(speedPause(speed));
    state.escapable = true;
    takeRangeStepKey(ctx, state);
  }

  radio::send(ctx.link, core::keptFrequencyText(ctx.status.vfoFrequency[0], 0));
  radio::send(ctx.link, "md" + text::decimalText(ctx.vfoModeDigit[0]) + ";");
  radio::send(ctx.link, "fn2;");
  // Whatever the radio sent meanwhile is of no use to anyone.
  ctx.link.discardInput();
}

platform::Status keepRangeFrequency(core::ProgramContext& ctx, const ScanState& state) {
  if (state.lastRangeText.size() != 9) return platform::Status::success();
  std::int64_t channel = ctx.radioStatus.channel;
  if (channel < 0 || channel > kHighestChannel) return platform::Status::success();
  screen::printAt(ctx.video(), 2, 26, state.lastRangeText);
  ctx.announcer.say(
      "Scan ended at " +
      core::spokenFrequency(files::strictHertzOfDisplay(state.lastRangeText).value_or(0)) +
      ", kept in channel " + radio::channelDigits(static_cast<int>(channel)));
  std::size_t n = static_cast<std::size_t>(channel);
  std::string& full = ctx.sets.currentSet.full[n];
  std::string& compact = ctx.sets.currentSet.compact[n];
  full = text::fitRight(full, 17);
  compact = text::fitRight(compact, 15);
  full.replace(4, 9, state.lastRangeText);
  compact.replace(3, 9, state.lastRangeText);
  return core::saveMemoryEntry(ctx, screen::Side::Current, static_cast<int>(n));
}

}  // namespace memories
