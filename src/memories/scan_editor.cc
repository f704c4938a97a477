/*
 * Runs the editing dialogue as one loop: each round redraws the table, asks for an entry, then for
 * a field, changes that field directly in state.table and says the entry as it now stands.
 * Quitting the entry question leaves the loop; quitting the field question only starts the next
 * round. The record file is touched after the loop, so until then every change lives in the shared
 * ScanState alone.
 */
#include "memories/scan_editor.h"

#include "commands/field_editor.h"
#include "core/radio_sharing.h"
#include "core/said_text.h"
#include "files/record_files.h"
#include "memories/scan_table.h"
#include "screen/drawing.h"
#include "screen/layouts.h"
#include "text/basic_text.h"

namespace memories {

namespace {

using commands::FieldKind;
using core::ProgramContext;
using files::ScanKind;

// The digits are turned into an entry index by subtracting '0', so any other letter added here
// must be dealt with before that, as Q is.
constexpr std::string_view kEntryLetters = "012345Q";
// One set serves both kinds, so D and S are both accepted and both lead to the dwell field,
// whichever kind is edited.
constexpr std::string_view kFieldLetters = "LBEDSQ";

// Reads one answer whose field starts at (row, column), with these letters answering (and
// ending a number).
std::string ask(ProgramContext& ctx, int row, int column, FieldKind kind,
                std::string_view letters) {
  ctx.cursorRow = row;
  ctx.cursorColumn = column;
  ctx.cursorVisible = true;
  screen::moveToShowingCursor(ctx.video(), row, column);
  return commands::readField(ctx, kind, letters).text;
}

// A begin or end channel: two digits that name a memory, or nothing.
std::string askChannel(ProgramContext& ctx, int row, int column) {
  // Asks again until the answer is empty or in range: "39" is returned, while "40" shows the error
  // and repeats the question.
  for (;;) {
    std::string answer = ask(ctx, row, column, FieldKind::TwoDigitNumber, kFieldLetters);
    if (answer.empty() || namesChannel(answer)) return answer;
    commands::showFieldError(ctx, row, column, column + static_cast<int>(answer.size()));
    // The message rows reach the panel's bottom frame.
    screen::drawDoubleBox(ctx.video(), screen::kMenuPanel);
  }
}

// The label of the field question: "Bgn ", "End ", or the kind's own "Dly " / "Spd ".
std::string fieldLabel(char field, ScanKind kind) {
  if (field == 'B') return "Bgn ";
  if (field == 'E') return "End ";
  return kind == ScanKind::group ? "Dly " : "Spd ";
}

}  // namespace

void scanEditor(ProgramContext& ctx, ScanState& state, ScanKind kind) {
  platform::Video& video = ctx.video();
  const std::string word = kindWord(kind);
  bool scanChanged = false;
  // Said in full once; afterwards the table is redrawn in every round but only the changed entry
  // is spoken.
  SayScanTable(ctx, state.table, kind, true);
  for (;;) {
    drawScanTable(ctx, state.table, kind, true);
    state.kindShown = kind;
    screen::printAt(video, 25, 1, std::string(80, ' '));

    core::printSaid(ctx, 22, 9, word + " #: ", word + " number? 0 to 5, or Q");
    // "Group #: " and "Range #: " are both nine characters, so from column 9 the answer falls on
    // column 18.
    std::string entry = ask(ctx, 22, 18, FieldKind::Letter, kEntryLetters);
    screen::printAt(video, 22, 2, std::string(20, ' '));
    if (entry.empty() || entry == "Q") break;

    screen::printAt(video, 22, 7, std::string(13, ' '));
    core::printSaid(ctx, 22, 5, word + " " + entry + " selected");
    const bool group = kind == ScanKind::group;
    core::printSaid(ctx, 23, 3, std::string("L)ck,B)gn,E)nd,") + (group ? "D)ly" : "S)pd") + ": ",
                    std::string("Change? L Lock, B Begin, E End, ") +
                        (group ? "D Delay" : "S Speed") + ", or Q");
    std::string field = ask(ctx, 23, 23, FieldKind::Letter, kFieldLetters);
    if (field.empty() || field == "Q") continue;
    screen::printAt(video, 23, 3, std::string(21, ' '));
    // Set as soon as a field is chosen, so typing the old value again still counts as a change.
    scanChanged = true;

    // A reference into the table, not a copy: the assignments below are what the file receives.
    files::ScanRecord& record = state.entry(kind, entry[0] - '0');
    if (field == "L") {
      // "L" becomes "U"; any other text, a blank one included, becomes "L".
      record.lock = std::string(1, record.lock == "L" ? 'U' : 'L');
    } else {
      core::printSaid(ctx, 23, 10, fieldLabel(field[0], kind) + entry + ":");
      if (field == "B")
        record.begin = askChannel(ctx, 23, 17);
      else if (field == "E")
        record.end = askChannel(ctx, 23, 17);
      else
        record.dwell = ask(ctx, 23, 17, FieldKind::TwoDigitNumber, kFieldLetters);
    }
    screen::printAt(video, 23, 2, std::string(21, ' '));
    ctx.announcer.say(spokenScanEntry(state.table, kind, entry[0] - '0'));
  }

  ctx.cursorVisible = false;
  screen::moveTo(video, 1, 1);
  // The first test keeps the file unwritten when nothing changed. After a failed write the edits
  // stay in state.table.
  if (scanChanged && !files::writeScanFile(ctx.folder(), state.table)) {
    for (int i = 0; i < 3; ++i) ctx.machine.beep();
    core::printSaidAwaitingKey(ctx, 23, 3, "Disk error. Press key");
    core::waitForOperator(ctx);
    ctx.cursorVisible = false;
  }
}

}  // namespace memories
