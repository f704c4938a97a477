/*
 * Offers the scan menu and repeats passes over the groups and ranges until the operator stops them
 * or a pass finds nothing to scan. One ScanState lives as long as the command, so the editors and
 * the scans share its table, while runScan resets the fields that belong to a single run. The
 * scans report back through its flags, which decide how a run ends.
 */
#include "memories/scan_command.h"

#include "commands/command_scope.h"
#include "commands/field_editor.h"
#include "commands/menu.h"
#include "core/memory_sets.h"
#include "core/radio_sharing.h"
#include "core/said_text.h"
#include "files/record_files.h"
#include "memories/memory_scan.h"
#include "memories/range_scan.h"
#include "memories/scan_editor.h"
#include "memories/scan_pause.h"
#include "screen/drawing.h"
#include "text/basic_text.h"

namespace memories {

namespace {

using core::ProgramContext;
using files::ScanKind;

constexpr std::string_view kScanHint = "Press [ESC] to pause scanning . . .";

void blankRow25(ProgramContext& ctx) { screen::printAt(ctx.video(), 25, 1, std::string(80, ' ')); }

void diskError(ProgramContext& ctx) {
  for (int i = 0; i < 3; ++i) ctx.machine.beep();
  core::printSaidAwaitingKey(ctx, 23, 3, "Disk error. Press key");
  core::waitForOperator(ctx);
}

// The menu's letters still end the channel number, as they end any number typed.
void toggleLockout(ProgramContext& ctx, std::string_view menuLetters) {
  // The prompt's ten characters fill columns 8 to 17, which leaves one blank before the field at
  // 19.
  core::printSaid(ctx, 22, 8, "Toggle ##:", "Toggle lockout of channel? 00 to 39");
  ctx.cursorRow = 22;
  ctx.cursorColumn = 19;
  ctx.cursorVisible = true;
  screen::moveToShowingCursor(ctx.video(), 22, 19);
  std::string answer =
      commands::readField(ctx, commands::FieldKind::ChannelNumber, menuLetters).text;
  if (answer.empty()) return;
  std::size_t n = static_cast<std::size_t>(text::integerValue(answer));  // 0 to 39, checked
  std::string& full = ctx.sets.currentSet.full[n];
  // Fitting to 17 characters makes sure that index 3 exists. It is the character scanGroup tests
  // as column 4.
  full = text::fitRight(full, 17);
  full[3] = full[3] == '.' ? ' ' : '.';
  if (!core::saveMemoryEntry(ctx, screen::Side::Current, static_cast<int>(n))) diskError(ctx);
}

// One pass over the six entries; false when it gave the operator no chance to stop it.
bool scanPass(ProgramContext& ctx, ScanState& state) {
  state.escapable = false;
  bool groups = state.choice == 'G' || state.choice == 'B';
  bool ranges = state.choice == 'R' || state.choice == 'B';
  // With B the two kinds alternate: group 0, range 0, group 1, range 1 and so on. Entries whose
  // lock is not "U" are passed over.
  for (int n = 0; n < static_cast<int>(files::kScanEntries) && !state.stopRequested; ++n) {
    if (groups && state.entry(ScanKind::group, n).lock == "U") scanGroup(ctx, state, n);
    // A stop during the group must not start the range of the same number.
    if (state.stopRequested) break;
    if (ranges && state.entry(ScanKind::range, n).lock == "U") scanRange(ctx, state, n);
  }
  // Without this answer runScan would repeat an empty pass for ever.
  return state.escapable || state.stopRequested;
}

}  // namespace

void runScan(ProgramContext& ctx, ScanState& state, char choice) {
  blankRow25(ctx);
  core::printSaid(ctx, 25, 1, kScanHint);
  ctx.cursorVisible = false;
  state.choice = choice;
  // Values left from an earlier run in the same command would end this one at once, or have an old
  // channel or frequency kept as its result.
  state.stopRequested = false;
  state.abortRequested = false;
  state.kindShown.reset();
  state.tableSaid = {};
  state.lastGroupChannel = -1;
  state.lastRangeText.clear();
  ctx.link.scanActive = true;
  RunningScan running(ctx, state);

  bool nothing = false;
  while (!state.stopRequested) {
    if (!scanPass(ctx, state)) {
      nothing = true;
      break;
    }
  }

  if (nothing) {
    blankRow25(ctx);
    core::printSaidAwaitingKey(ctx, 25, 1, kNothingToScan);
    core::waitForOperator(ctx);
    ctx.cursorVisible = false;
    blankRow25(ctx);
  } else if (state.abortRequested) {
    ctx.announcer.say("Scan ended");
  } else {
    // The kind scanned last decides what is kept: a channel on the screen, or a frequency in the
    // current channel's entry and file record. Only the second writes to disk and can fail.
    if (state.lastKind == ScanKind::group)
      keepGroupChannel(ctx, state);
    else if (!keepRangeFrequency(ctx, state))
      diskError(ctx);
  }
  ctx.link.scanActive = false;
}

void scanCommand(ProgramContext& ctx) {
  commands::CommandScope scope(ctx);
  ScanState state;
  files::readScanFile(ctx.folder(), state.table);  // what is not there reads as locked

  const commands::MenuRequest menu{"GRBMATQ", "Choose", 1, commands::MenuStyle::List,
                                   &commands::kScanMenu};
  for (;;) {
    std::string answer = commands::askQuestion(ctx, menu, commands::FieldKind::Letter).text;
    char choice = answer.empty() ? 'Q' : answer[0];
    if (choice == 'Q') break;
    switch (choice) {
      case 'M': scanEditor(ctx, state, ScanKind::group); break;
      case 'A': scanEditor(ctx, state, ScanKind::range); break;
      // The menu's letters go along so that typing one ends the number field.
      case 'T': toggleLockout(ctx, menu.choiceLetters); break;
      // G, R and B arrive here, and scanPass reads the letter back from state.choice.
      default: runScan(ctx, state, choice); break;
    }
    ctx.cursorVisible = false;
    screen::moveTo(ctx.video(), 1, 1);
  }
}

}  // namespace memories
