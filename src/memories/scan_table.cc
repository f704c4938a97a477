/*
 * Turns the scan records of one kind into what the panel shows and what the announcer says. Both
 * forms take their words from the same row of kKindTexts, so screen and speech agree.
 * ShowRunningScanTable joins the two for a scan in progress, using kindShown and tableSaid in the
 * shared ScanState to decide whether to draw and whether to speak. The small text helpers also
 * serve the editor and the pause dialogue.
 */
#include "memories/scan_table.h"

#include <optional>

#include "core/spoken_words.h"
#include "files/frequency_forms.h"
#include "memories/scan_state.h"
#include "screen/drawing.h"
#include "screen/layouts.h"
#include "text/basic_text.h"

namespace memories {

namespace {

struct KindTexts {
  const char* title;  // after "Scan " or "Edit "
  const char* heading;
  const char* lastHeading;
};
// Indexed by the numeric value of ScanKind, so the rows must stay in the order of that enum.
constexpr KindTexts kKindTexts[2] = {
    {"Groups", "Grp", "Dly"},
    {"Ranges", "Rng", "Spd"},
};

}  // namespace

// Editing the ranges gives "Edit Ranges. Rng, Begin, End, Spd".
std::string spokenScanTitle(files::ScanKind kind, bool editing) {
  const KindTexts& texts = kKindTexts[static_cast<int>(kind)];
  return std::string(editing ? "Edit " : "Scan ") + texts.title + ". " + texts.heading +
         ", Begin, End, " + texts.lastHeading;
}

std::string spokenScanEntry(const files::ScanRecords& table, files::ScanKind kind, int entry) {
  const KindTexts& texts = kKindTexts[static_cast<int>(kind)];
  // entry counts within its kind; scanIndex finds its place in the one table that holds both
  // kinds.
  const files::ScanRecord& r = table[files::scanIndex(kind, static_cast<std::size_t>(entry))];
  std::string line = std::string(texts.heading) + " " + std::to_string(entry) + r.lock;
  // Trims before testing, so a field of blanks is left out like an empty one: entry 2 with lock
  // "U", begin "07", a blank end and dwell "5 " gives "Grp 2U, Begin 07, Dly 5".
  auto part = [&line](const char* name, const std::string& value) {
    std::string v = text::trimLeft(text::trimRight(value));
    if (!v.empty()) line += std::string(", ") + name + " " + v;
  };
  part("Begin", r.begin);
  part("End", r.end);
  part(texts.lastHeading, r.dwell);
  return line;
}

std::string kindWord(files::ScanKind kind) {
  return kind == files::ScanKind::group ? "Group" : "Range";
}

int scanValue(const std::string& text) { return static_cast<int>(text::integerValue(text)); }

// Empty text counts as channel 0 and passes, so a caller that must tell a blank from 0 has to test
// for it first.
bool namesChannel(const std::string& text) {
  int n = scanValue(text);
  return n >= 0 && n <= kHighestChannel;
}

void drawScanTable(core::ProgramContext& ctx, const files::ScanRecords& table, files::ScanKind kind,
                   bool editing) {
  platform::Video& video = ctx.video();
  const KindTexts& texts = kKindTexts[static_cast<int>(kind)];
  screen::OffscreenDrawing drawing(video, ctx.screen);
  screen::clearBoxInterior(video, screen::kMenuPanel);
  screen::printAt(video, 13, 8, std::string(editing ? "Edit " : "Scan ") + texts.title);
  screen::printAt(video, 14, 2, texts.heading);
  screen::printAt(video, 14, 7, "Begin");
  screen::printAt(video, 14, 15, "End");
  screen::printAt(video, 14, 22, texts.lastHeading);
  // Entry n goes on row 15 + n, so the six entries fill rows 15 to 20, directly above the
  // separator on row 21.
  for (int n = 0; n < static_cast<int>(files::kScanEntries); ++n) {
    const files::ScanRecord& r = table[files::scanIndex(kind, static_cast<std::size_t>(n))];
    screen::printAt(video, 15 + n, 3, std::to_string(n) + r.lock);
    screen::printAt(video, 15 + n, 8, r.begin);
    screen::printAt(video, 15 + n, 15, r.end);
    screen::printAt(video, 15 + n, 22, r.dwell);
  }
}

void SayScanTable(core::ProgramContext& ctx, const files::ScanRecords& table, files::ScanKind kind,
                  bool editing) {
  ctx.announcer.say(spokenScanTitle(kind, editing));
  for (int n = 0; n < static_cast<int>(files::kScanEntries); ++n)
    ctx.announcer.say(spokenScanEntry(table, kind, n));
}

void ShowRunningScanTable(core::ProgramContext& ctx, ScanState& state, files::ScanKind kind) {
  // An empty kindShown equals neither kind, so the table is drawn again after the menu has been on
  // the panel.
  if (state.kindShown == kind) return;
  drawScanTable(ctx, state.table, kind, false);
  state.kindShown = kind;
  // Kept apart from kindShown: when a scan goes from groups to ranges and back, the groups are
  // drawn a second time but not said again.
  bool& said = state.tableSaid[static_cast<std::size_t>(kind)];
  if (!said) SayScanTable(ctx, state.table, kind, false);
  said = true;
}

// Counts positions from 1 in a 17-character record: nine of frequency from 5, three of mode from
// 15. "05  18.130.00 USB" yields "18.130.00" and "USB".
std::string spokenEntryFrequency(const std::string& full) {
  std::string display = text::mid(text::fitRight(full, 17), 5, 9);
  std::optional<std::int64_t> hertz = files::strictHertzOfDisplay(display);
  std::string mode = core::plainWords(text::mid(text::fitRight(full, 17), 15, 3));
  // A frequency that does not parse is still said, as its own text, rather than dropped.
  std::string said = hertz ? core::spokenFrequency(*hertz) : core::plainWords(display);
  return mode.empty() ? said : said + " " + mode;
}

void drawScanSeparator(core::ProgramContext& ctx) {
  // The pause dialogue prints its notice over this row and calls this to restore the line when the
  // scan goes on.
  screen::printAt(ctx.video(), 21, 2, std::string(23, screen::cp437::kSingleHorizontal));
}

}  // namespace memories
