#include "core/failure_box.h"

#include <string_view>
#include <vector>

#include "core/key_table.h"
#include "core/main_loop.h"
#include "core/radio_sharing.h"
#include "core/spoken_words.h"
#include "screen/drawing.h"

namespace core {

namespace {

struct Line {
  int row, column;
  const char* text;
};
constexpr screen::BoxRect kFailureBox{3, 15, 29, 53};

constexpr Line kBoxLines[] = {
    {6, 31, "The TS-940S does not"},
    {7, 31, "respond to a Varnel"},
    {8, 31, "command."},
    {10, 31, "Check all connections"},
    {11, 31, "and press ENTER to"},
    {12, 31, "restart the Varnel"},
    {13, 31, "or ESC for DOS exit."},
};

// A reason below the box, centred, in rows of up to 76 characters (a blank either side
// keeps them within 80) broken before a space; what does not fit in three rows is cut.
std::vector<std::string> reasonLines(std::string_view reason) {
  constexpr std::size_t kWidth = 76, kRows = 3;
  std::vector<std::string> lines;
  while (!reason.empty() && lines.size() < kRows) {
    std::size_t cut = reason.size() <= kWidth ? reason.size() : reason.rfind(' ', kWidth);
    if (cut == std::string_view::npos || cut == 0) cut = std::min(kWidth, reason.size());
    lines.emplace_back(reason.substr(0, cut));
    reason.remove_prefix(cut);
    while (!reason.empty() && reason.front() == ' ') reason.remove_prefix(1);
  }
  return lines;
}

}  // namespace

[[noreturn]] void endFromBox(ProgramContext& ctx) {
  // Ends as Quit does, so that a radio keyed up by the program is not left transmitting.
  if (ctx.machine.serialIsOpen()) sendClosingCommands(ctx);
  platform::Video& video = ctx.video();
  screen::moveTo(video, 1, 1);
  video.clear();
  ctx.machine.closeSerial();
  endNow(ctx, 1);
}

void drawFailureBox(ProgramContext& ctx, const std::string& extraLine) {
  // Clients learn at once that the radio is gone; the start-up opens the port again.
  closeSharing(ctx);
  platform::Video& video = ctx.video();
  screen::OffscreenDrawing drawing(video, ctx.screen);
  screen::setEmphasisColour(video, ctx.screen);
  screen::drawDoubleBox(video, kFailureBox);
  screen::clearBoxInterior(video, kFailureBox);
  for (int i = 0; i < 3; ++i) ctx.machine.beep();
  screen::setEmphasisColour(video, ctx.screen);
  screen::printAt(video, 4, 33, std::string("I/O ERROR: COMM ") + ctx.config.portDigit);
  for (const Line& line : kBoxLines) screen::printAt(video, line.row, line.column, line.text);
  int row = 16;
  for (const std::string& shown : reasonLines(extraLine)) {
    int column = 41 - static_cast<int>(shown.size()) / 2;
    screen::printAt(video, row++, std::max(column, 2), " " + shown + " ");
  }
  drawing.show();
  // The box's own words name keys and a DOS this system does not have.
  std::string words = std::string("The radio does not answer on com ") + ctx.config.portDigit +
                      ". Check all connections. Enter starts again, Escape ends the program.";
  if (!extraLine.empty()) {
    words += " ";
    words += plainWords(extraLine);
  }
  if (!ctx.failureBoxSaid) ctx.announcer.say(words);
  ctx.failureBoxSaid = true;
}

void showPortFailure(ProgramContext& ctx, const std::string& reason) {
  drawFailureBox(ctx, reason);
  platform::KeyEvent key = ctx.events.waitKey();
  if (key == platform::keys::esc) endFromBox(ctx);
  screen::setNormalColour(ctx.video(), ctx.screen);
}

void deviceGone(ProgramContext& ctx) {
  // Whatever waited was waiting for the radio: its time-out must not draw a second box,
  // and every key pressed now is the operator's answer to this one.
  ctx.events.stopTimer();
  disableAllKeys(ctx);
  drawFailureBox(ctx, ctx.machine.serialDevice() + ": the device has gone (unplugged?)");
  platform::KeyEvent key = ctx.events.waitKey();
  if (key == platform::keys::esc) endFromBox(ctx);
  // Nothing that ran goes on with what it never read: the start-up opens the port afresh.
  restartProgram(ctx);
}

}  // namespace core
