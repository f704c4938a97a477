#include "core/status_display.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "core/clock_texts.h"
#include "core/status_announcements.h"
#include "files/frequency_forms.h"
#include "files/mode_table.h"
#include "radio/frequency.h"
#include "radio/memory_channel.h"
#include "radio/memory_reply.h"
#include "screen/bars.h"
#include "screen/drawing.h"
#include "screen/memory_entries.h"
#include "text/basic_text.h"

namespace core {

namespace {

constexpr std::size_t kLineLength = 16;

// Labels of the row table; in the memory-files layout the first three are one letter.
enum Label : int { kTr = 0, kRx = 1, kTx = 2, kSeparatorLabel = 3 };
// Sources of the row table: the three source lines and the separator line.
enum Source : int { kVfoA = 0, kVfoB = 1, kMemory = 2, kSeparatorLine = 4 };

struct Row {
  int label;
  int source;
  bool separator() const { return source == kSeparatorLine; }
};
using RowTable = std::array<Row, 5>;

constexpr Row kSep{kSeparatorLabel, kSeparatorLine};

// Selected by 4 x source + 2 x split (index 10 becomes 12 when the last VFO was B); the
// rows above the first separator are the active ones.
constexpr std::array<RowTable, 7> kRowTables{{
    {{{kTr, kVfoA}, kSep, {kTr, kVfoB}, {kTr, kMemory}, kSep}},  // 0 VFO A
    {{{kRx, kVfoA}, {kTx, kVfoB}, kSep, {kTr, kMemory}, kSep}},  // 2 VFO A, split
    {{{kTr, kVfoB}, kSep, {kTr, kVfoA}, {kTr, kMemory}, kSep}},  // 4 VFO B
    {{{kRx, kVfoB}, {kTx, kVfoA}, kSep, {kTr, kMemory}, kSep}},  // 6 VFO B, split
    {{{kTr, kMemory}, kSep, {kTr, kVfoA}, {kTr, kVfoB}, kSep}},  // 8 memory
    {{{kTr, kMemory}, kSep, {kRx, kVfoA}, {kTx, kVfoB}, kSep}},  // 10 memory, split, last A
    {{{kTr, kMemory}, kSep, {kRx, kVfoB}, {kTx, kVfoA}, kSep}},  // 12 memory, split, last B
}};

const std::string kSeparatorText = text::repeat('\xC4', 3);
const std::string kSeparatorLineText = text::repeat('\xC4', kLineLength);

using LabelTexts = std::array<std::string, 4>;
const LabelTexts kOperatingLabels{"TR ", "RX ", "TX ", kSeparatorText};
const LabelTexts kFilesLabels{" ", "r", "t", kSeparatorText};

// The increment word of the RIT and XIT flags, indexed by 2 x RIT + XIT.
constexpr std::array<std::string_view, 4> kIncrementWords{"No", "TX", "RX", "TR"};

std::string sourceText(const ProgramContext& ctx, int source) {
  if (source == kSeparatorLine) return kSeparatorLineText;
  return sourceLineText(ctx.status.sourceLines[static_cast<std::size_t>(source)]);
}

// The frequency and mode line of VFO v (0 A, 1 B); false when the radio does not answer.
bool refreshVfoLine(ProgramContext& ctx, int v, const radio::RadioStatus& d) {
  const auto i = static_cast<std::size_t>(v);
  std::optional<std::string> reply =
      radio::ask(ctx.link, v == 0 ? "fa;" : "fb;", radio::kFrequencyReplyLength);
  if (!reply) return false;
  StatusBook& book = ctx.status;
  SourceLine& line = book.sourceLines[i];
  // A garbled reply is not shown: the line keeps what the last whole one said, as a
  // malformed status keeps the display. A line changed by a typed set stays as typed
  // until the radio's reply differs from the one kept.
  std::optional<std::int64_t> hz = radio::decodeFrequencyReply(*reply, v);
  if (hz && !book.vfoFrequency[i].holdsReplyOf(*hz)) {
    book.vfoFrequency[i] = {*hz, KeptFrequency::Form::Reply};
    line.showHertz(*hz);
  }
  if (d.sourceIndex() == v) ctx.vfoModeDigit[i] = d.mode;
  const int mode = ctx.vfoModeDigit[i];
  if (mode != book.lastShownMode[i]) {
    book.lastShownMode[i] = mode;
    line.mode = mode;
  }
  return true;
}

// The memory line, and the memory-table highlight when the channel moved.
bool refreshMemoryLine(ProgramContext& ctx) {
  const std::string channel = ctx.radioStatus.channelText();
  // A broken reply ends in the failure box, as silence does, and is never shown.
  std::optional<radio::MemoryContents> contents = radio::askMemoryContents(ctx.link, channel);
  if (!contents) return false;
  StatusBook& book = ctx.status;
  SourceLine& line = book.sourceLines[2];
  const int to = ctx.radioStatus.channel;
  if (contents == book.memoryReply && line.channel == to) return true;
  // Before the first drawing the highlight moves from channel 0.
  const int from = line.channel.value_or(0);
  ctx.screen.memoryChannel = to;
  screen::moveMemoryHighlight(ctx.video(), ctx.screen, from, to);
  book.memoryReply = contents;
  line.channel = to;
  line.showHertz(contents->frequencyHz);
  if (contents->mode != book.lastShownMode[2]) {
    book.lastShownMode[2] = contents->mode;
    line.mode = contents->mode;
  }
  return true;
}

// Reads one two-digit setting; true when it changed since the last reading.
bool readSetting(ProgramContext& ctx, const char* command, std::optional<int>& last, int& value) {
  std::optional<std::string> reply = radio::ask(ctx.link, command, 5);
  std::optional<int> reading;
  if (reply) reading = static_cast<int>(text::integerValue(text::mid(*reply, 3, 2)));
  if (reading == last) return false;
  last = reading;
  // A failed read after a sound one carries on, past the keystroke of the failure box, with
  // what the missing digits read as.
  value = reading.value_or(0);
  return true;
}

void printEmphasised(ProgramContext& ctx, int row, int column, std::string_view s) {
  screen::setHighlightColour(ctx.video(), ctx.screen);
  screen::printAt(ctx.video(), row, column, s);
  screen::setNormalColour(ctx.video(), ctx.screen);
}

void printNormal(ProgramContext& ctx, int row, int column, std::string_view s) {
  screen::setNormalColour(ctx.video(), ctx.screen);
  screen::printAt(ctx.video(), row, column, s);
}

// The VBT and slope readouts, which only a radio of the banked kind reports.
void refreshReadouts(ProgramContext& ctx, const radio::RadioStatus& d) {
  StatusBook& book = ctx.status;
  platform::Video& video = ctx.video();
  const bool operating = ctx.operatingScreen();
  int vbt = book.vbtSetting;
  if (readSetting(ctx, "vb;", book.lastVbtReading, vbt)) {
    book.vbtSetting = vbt;
    // Kept for the frame as well, so a return to the operating screen shows the reading
    // taken while the memory-files screen was up.
    ctx.screen.vbtSetting = vbt;
    if (operating) screen::drawVbtBar(video, ctx.screen, book.vbtSetting);
  }
  int high = 0, low = 0;
  bool highChanged = readSetting(ctx, "sh;", book.lastSlopeHighReading, high);
  if (highChanged) book.slopeHighBars = 31 - high;
  bool lowChanged = readSetting(ctx, "sl;", book.lastSlopeLowReading, low);
  if (lowChanged) book.slopeLowBars = 31 - low;
  if (highChanged || lowChanged) {
    ctx.screen.slopeLow = book.slopeLowBars;
    ctx.screen.slopeHigh = book.slopeHighBars;
    if (operating) screen::drawSlopeBars(video, ctx.screen, book.slopeLowBars, book.slopeHighBars);
  }
  if (!operating) return;
  // Slope works in the sideband modes, VBT in all others.
  if (d.mode == 1 || d.mode == 2) {
    printEmphasised(ctx, 19, 32, "SLOPE");
    printNormal(ctx, 13, 33, "VBT");
  } else {
    printNormal(ctx, 19, 32, "SLOPE");
    printEmphasised(ctx, 13, 33, "VBT");
  }
}

RowTable selectRows(const ProgramContext& ctx, const radio::RadioStatus& d) {
  int index = 4 * d.sourceIndex() + 2 * (ctx.splitOn == 1 ? 1 : 0);
  if (index == 10 && ctx.lastVfo == 1) index = 12;
  return kRowTables[static_cast<std::size_t>(index / 2)];
}

// Transmitting split, the radio reports the VFO it transmits on as its source: the first
// two rows and the RX/TX labels change places so the list still reads as received. On the
// memory channel the second row is a separator, which must never become the receive line.
bool swapsForTransmit(const ProgramContext& ctx, const radio::RadioStatus& d,
                      const RowTable& rows) {
  return ctx.transmitting && d.split && !rows[1].separator();
}

void beginActiveRows(ProgramContext& ctx) { screen::setHighlightColour(ctx.video(), ctx.screen); }

void endActiveRows(ProgramContext& ctx) { screen::setNormalColour(ctx.video(), ctx.screen); }

// The source list of the operating screen (rows 2 to 8 from column 23). Returns the
// active-row count.
int drawSourceList(ProgramContext& ctx, RowTable& rows, bool swap) {
  LabelTexts labels = kOperatingLabels;
  if (swap) {
    std::swap(rows[0], rows[1]);
    std::swap(labels[kRx], labels[kTx]);
  }
  beginActiveRows(ctx);
  int active = 0;
  for (int i = 1; i <= 5; ++i) {
    const Row& row = rows[static_cast<std::size_t>(i - 1)];
    if (row.separator())
      endActiveRows(ctx);
    else
      ++active;
    if (i == 3 && swap) std::swap(labels[kRx], labels[kTx]);
    screen::printAt(ctx.video(), i + 1, 23,
                    labels[static_cast<std::size_t>(row.label)] + sourceText(ctx, row.source));
  }
  screen::printAt(ctx.video(), active + 3, 23, kSeparatorText + kSeparatorLineText);
  return active;
}

// The source list of the memory-files screen (columns 2 to 14 from row 13). Returns the
// row offset where the offset line goes.
int drawFilesSourceList(ProgramContext& ctx, RowTable& rows, bool swap) {
  LabelTexts labels = kFilesLabels;
  if (swap) {
    std::swap(rows[0], rows[1]);
    std::swap(labels[kRx], labels[kTx]);
  }
  beginActiveRows(ctx);
  int r = 1;
  for (int i = 1; i <= 5; ++i) {
    const Row& row = rows[static_cast<std::size_t>(i - 1)];
    if (row.separator()) {
      endActiveRows(ctx);
      continue;
    }
    if (i == 3 && swap) std::swap(labels[kRx], labels[kTx]);
    const std::string source = sourceText(ctx, row.source);
    screen::printAt(ctx.video(), r + 12, 8, text::right(source, 2));
    ++r;
    screen::printAt(ctx.video(), r + 12, 2,
                    text::left(source, 9) + labels[static_cast<std::size_t>(row.label)] +
                        text::mid(source, 11, 3));
    r += 2;
  }
  return r;
}

// The lines received and transmitted on, and what the offset makes of them.
void chooseReceiveTransmit(ProgramContext& ctx, const RowTable& rows, const radio::RadioStatus& d) {
  StatusBook& book = ctx.status;
  auto lineOf = [&](const Row& row) {
    return book.sourceLines[static_cast<std::size_t>(row.source)];
  };
  book.rxLine = lineOf(rows[0]);
  book.txLine = rows[1].separator() ? book.rxLine : lineOf(rows[1]);
  book.rxShown = d.rit ? shiftedLine(book.rxLine, d.offsetHz) : book.rxLine;
  book.txShown = d.xit ? shiftedLine(book.txLine, d.offsetHz) : book.txLine;
}

void selectPanelColours(ProgramContext& ctx, bool emphasised) {
  if (emphasised)
    screen::setHighlightColour(ctx.video(), ctx.screen);
  else
    screen::setNormalColour(ctx.video(), ctx.screen);
}

// The panel of one direction: its tag names the source and whether the offset applies.
struct Panel {
  std::string shown;
  std::string tag;
};

Panel panelOf(const SourceLine& line, bool offsetOn) {
  const std::string shown = sourceLineText(line);
  return Panel{shown, text::right(shown, 2) + (offsetOn ? " + IT" : "")};
}

void drawOperatingPanel(ProgramContext& ctx, int top, std::string_view title, const Panel& panel) {
  platform::Video& video = ctx.video();
  screen::printAt(video, top, 8, title);
  screen::printAt(video, top + 1, 5, text::left(panel.shown, 13));
  screen::printAt(video, top + 2, 8, std::string(7, ' '));
  screen::printAt(video, top + 2, panel.tag.size() == 2 ? 10 : 8, panel.tag);
}

void drawFilesPanel(ProgramContext& ctx, int top, std::string_view title, const Panel& panel) {
  platform::Video& video = ctx.video();
  screen::printAt(video, top, 4, std::string(10, ' '));
  screen::printAt(video, top, panel.tag.size() == 2 ? 6 : 4, std::string(title) + panel.tag);
  screen::printAt(video, top + 1, 2, text::left(panel.shown, 13));
}

std::string_view incrementWord(const radio::RadioStatus& status) {
  return kIncrementWords[(status.rit ? 2u : 0u) + (status.xit ? 1u : 0u)];
}

// Layout 0: on the row below the active rows; layout 1: below the files source list.
void drawOffsetLine(ProgramContext& ctx, int activeRows, int rowOffset) {
  platform::Video& video = ctx.video();
  std::string_view word = incrementWord(ctx.radioStatus);
  selectPanelColours(ctx, word != "No");
  std::string offset = ctx.radioStatus.offsetText();
  if (ctx.operatingScreen()) {
    screen::printAt(video, activeRows + 4, 23, std::string(word) + " Increment " + offset);
    endActiveRows(ctx);
    if (activeRows < 4) screen::printAt(video, activeRows + 5, 23, std::string(19, ' '));
  } else {
    screen::printAt(video, rowOffset + 12, 7, "INCR");
    screen::printAt(video, rowOffset + 13, 5, std::string(word) + offset);
    endActiveRows(ctx);
  }
}

}  // namespace

void initialiseStatusDisplay(ProgramContext& ctx) {
  // Everything remembered goes, so that an in-process restart draws every field again.
  ctx.status = StatusBook{};
}

void drawReceiveTransmitPanels(ProgramContext& ctx) {
  const StatusBook& book = ctx.status;
  Panel rx = panelOf(book.rxShown, ctx.radioStatus.rit);
  Panel tx = panelOf(book.txShown, ctx.radioStatus.xit);
  selectPanelColours(ctx, !ctx.transmitting);
  if (ctx.operatingScreen())
    drawOperatingPanel(ctx, 2, "RECEIVE", rx);
  else
    drawFilesPanel(ctx, 2, "RX ", rx);
  selectPanelColours(ctx, ctx.transmitting);
  if (ctx.operatingScreen())
    drawOperatingPanel(ctx, 6, "TRANSMIT", tx);
  else
    drawFilesPanel(ctx, 5, "TX ", tx);
  endActiveRows(ctx);
}

void statusHandler(ProgramContext& ctx) {
  std::optional<std::string> message = radio::receiveStatus(ctx.link);
  if (!message) return;  // only noise was waiting, or the status never finished
  // A garbled status is not shown: the display keeps what the last sound one said.
  std::optional<radio::RadioStatus> decoded =
      radio::decodeStatus(*message, ctx.link.identity.channelForm);
  if (!decoded) return;
  platform::Video& video = ctx.video();
  screen::OffscreenDrawing drawing(video, ctx.screen);
  screen::setNormalColour(video, ctx.screen);
  ctx.radioStatus = *decoded;
  ++ctx.statusesShown;

  const radio::RadioStatus& d = ctx.radioStatus;
  if (!d.onMemory()) ctx.splitOn = d.split ? 1 : 0;
  if (!d.onMemory()) ctx.lastVfo = d.sourceIndex();
  ctx.transmitting = d.transmitting;
  if (!d.transmitting) ctx.keyboardKeyed = false;

  // A failed read leaves the rest as it was and the drawing unshown; the main loop
  // restarts the program.
  if (!refreshVfoLine(ctx, 0, d) || !refreshVfoLine(ctx, 1, d) || !refreshMemoryLine(ctx)) {
    drawing.abandon();
    return;
  }
  if (ctx.link.identity.hasVbtAndSlope) refreshReadouts(ctx, d);

  RowTable rows = selectRows(ctx, d);
  const bool swap = swapsForTransmit(ctx, d, rows);
  int activeRows = 3, rowOffset = 1;
  if (ctx.operatingScreen())
    activeRows = drawSourceList(ctx, rows, swap);
  else
    rowOffset = drawFilesSourceList(ctx, rows, swap);
  ctx.status.activeRows = activeRows;

  chooseReceiveTransmit(ctx, rows, d);
  drawReceiveTransmitPanels(ctx);
  drawOffsetLine(ctx, activeRows, rowOffset);
  drawing.show();
  announceStatus(ctx.announcer, ctx.announcedStatus, d);
}

void clockRefresh(ProgramContext& ctx) {
  platform::Video& video = ctx.video();
  // The normal colours for the clock alone: the current pair stays what it was.
  video.setColour(ctx.screen.normal.fg, ctx.screen.normal.bg);
  const platform::LocalTime now = ctx.machine.localTime();
  const bool operating = ctx.operatingScreen();
  std::string time = timeText(now);
  if (time != ctx.status.lastTime) {
    screen::printAt(video, operating ? 10 : 8, 7, time);
    ctx.status.lastTime = time;
  }
  std::string date = dateText(now);
  if (date != ctx.status.lastDate) {
    screen::printAt(video, 10, operating ? 34 : 7, date);
    ctx.status.lastDate = date;
  }
  video.setColour(ctx.screen.current.fg, ctx.screen.current.bg);
  video.locate(ctx.cursorRow, ctx.cursorColumn);
  video.showCursor(ctx.cursorVisible);
}

namespace {

std::string baseNameOf(const std::string& fileName) {
  long dot = text::find(fileName, ".");
  return dot == 0 ? fileName : text::left(fileName, dot - 1);
}

// Centred in the 12 columns from 16 (BASIC's INT rounds down, also below zero).
int centredColumn(std::size_t length) {
  int spare = 12 - static_cast<int>(length);
  int half = spare >= 0 ? spare / 2 : -((1 - spare) / 2);
  return half + 16;
}

}  // namespace

void fileNamesRefresh(ProgramContext& ctx) {
  platform::Video& video = ctx.video();
  StatusBook& book = ctx.status;
  const std::string& current = ctx.sets.currentMemoryFileName;
  const bool operating = ctx.operatingScreen();
  if (current != book.lastCurrentFileName) {
    if (operating) {
      screen::printAt(video, 10, 16, std::string(12, ' '));
      screen::printAt(video, 10, centredColumn(current.size()), current);
    } else {
      screen::printAt(video, 2, 39, text::padRight(baseNameOf(current), 8));
    }
    book.lastCurrentFileName = current;
  }
  if (operating) return;
  const std::string& reserve = ctx.sets.reserveMemoryFileName;
  if (reserve != book.lastReserveFileName) {
    screen::printAt(video, 2, 71, std::string(8, ' '));
    screen::printAt(video, 2, 71, baseNameOf(reserve));
    book.lastReserveFileName = reserve;
  }
}

}  // namespace core
