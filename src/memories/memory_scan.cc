/*
 * Steps the radio through one group's channels and, when the operator ends the scan there, puts
 * the last channel on the screen. The texts shown come from the current set, not from the radio.
 * The two halves meet in ScanState: scanGroup notes each channel it selects, and keepGroupChannel
 * reads that note afterwards.
 */
#include "memories/memory_scan.h"

#include "core/spoken_words.h"
#include "memories/scan_pause.h"
#include "memories/scan_table.h"
#include "radio/memory_channel.h"
#include "radio/radio_link.h"
#include "screen/drawing.h"
#include "screen/memory_entries.h"
#include "text/basic_text.h"

namespace memories {

namespace {

constexpr char kLockoutMark = '.';

// The full text's frequency and mode, which the progress line shows without leading blanks.
constexpr std::size_t kFrequencyAndModeWidth = 13;

// Said as a state line: with short dwells the newest channel replaces one not yet said.
void showGroupStep(core::ProgramContext& ctx, const std::string& full) {
  platform::Video& video = ctx.video();
  drawScanSeparator(ctx);
  screen::printAt(video, 22, 8, "Memory: " + text::left(full, 3));
  // Padded, so that a shorter frequency leaves nothing of a longer one behind.
  screen::printAt(video, 23, 8,
                  text::padRight(text::trimLeft(text::midToEnd(full, 5)), kFrequencyAndModeWidth));
  ctx.announcer.sayState(
      {"Memory " + core::plainWords(text::left(full, 3)) + ", " + spokenEntryFrequency(full)});
}

}  // namespace

void scanGroup(core::ProgramContext& ctx, ScanState& state, int n) {
  const files::ScanRecord& group = state.entry(files::ScanKind::group, n);
  // Both ends are checked before either is used as an index into the set.
  if (!namesChannel(group.begin) || !namesChannel(group.end)) return;
  ShowRunningScanTable(ctx, state, files::ScanKind::group);
  state.lastKind = files::ScanKind::group;
  radio::send(ctx.link, "fn2;");

  int b = scanValue(group.begin), e = scanValue(group.end);
  // From 5 to 2 the step is -1 and channels 5, 4, 3 and 2 are visited. Equal ends also give -1,
  // but the loop ends after that one channel.
  int step = b < e ? 1 : -1;
  for (int m = b; !state.stopRequested; m += step) {
    const std::string& full = ctx.sets.currentSet.full[static_cast<std::size_t>(m)];
    if (text::charAt(full, 4) != kLockoutMark) {
      radio::send(ctx.link, radio::selectMemoryChannelCommand(radio::channelDigits(m),
                                                              ctx.link.identity.channelForm));
      // Noted before the dwell, so a stop during it keeps this channel.
      state.lastGroupChannel = m;
      showGroupStep(ctx, full);
      // Stays unset when each channel of the group is locked out, which lets scanPass notice a
      // pass that offered no chance to stop.
      state.escapable = true;
      dwell(ctx, state, scanValue(group.dwell));
    }
    if (m == e) break;
  }
}

void keepGroupChannel(core::ProgramContext& ctx, const ScanState& state) {
  int to = state.lastGroupChannel;
  // runScan starts the note at -1, which means that no channel was selected.
  if (to < 0 || to > kHighestChannel) return;
  platform::Video& video = ctx.video();
  int from = ctx.radioStatus.channel;
  screen::moveMemoryHighlight(video, ctx.screen, from, to);
  screen::setEmphasisColour(video, ctx.screen);
  // Row 2 is for memory operation, row 4 for a VFO without split and row 5 for split.
  int row = ctx.radioStatus.onMemory() ? 2 : !ctx.radioStatus.split ? 4 : 5;
  const std::string& full = ctx.sets.currentSet.full[static_cast<std::size_t>(to)];
  screen::printAt(video, row, 23, "TR");
  screen::printAt(video, row, 26, text::mid(full, 5, 13) + " " + text::left(full, 2));
  ctx.announcer.say("Scan ended on channel " + radio::channelDigits(to) + ", " +
                    spokenEntryFrequency(full));
}

}  // namespace memories
