/*
 * Turns a failed status into a report on the screen and ends the program after a key press. On a
 * failure, reportIfFailed() takes the device name from the message, maps the system code to an
 * error number and hands both to unexpectedErrorReport(), which does not come back.
 */
#include "core/error_report.h"

#include <cerrno>

#include "core/said_text.h"
#include "screen/drawing.h"

namespace core {

namespace {

// A number as the report prints it: a leading space (or minus sign) and a trailing space.
std::string spaced(long n) { return (n < 0 ? "" : " ") + std::to_string(n) + " "; }

struct ErrnoNumber {
  int code;
  int number;
};
// Several codes may share a number; one that is not listed shows as 75.
constexpr ErrnoNumber kErrorNumbers[] = {
    {ENOENT, 53}, {ENOSPC, 61}, {EDQUOT, 61},       {EACCES, 70}, {EPERM, 70},
    {EROFS, 70},  {EIO, 57},    {ENAMETOOLONG, 64}, {EMFILE, 67},
};

const char* const kMakerLines[4] = {
    "Varnel Radio Software",
    "Keyboard Control Department",
    "1 Antenna Row",
    "Dipole Springs, QTH 00940",
};

}  // namespace

int errorNumberOf(const platform::Status& status) {
  for (const ErrnoNumber& e : kErrorNumbers)
    if (e.code == status.code) return e.number;
  return 75;  // path/file access error
}

void unexpectedErrorReport(ProgramContext& ctx, int errorNumber, int location,
                           const std::string& deviceName, int deviceErrorCode) {
  platform::Video& video = ctx.video();
  ctx.events.stopTimer();
  video.setDrawPage(0);
  video.setShownPage(0);
  int row = video.cursorRow();
  auto line = [&](const std::string& s) {
    // Past the last row, output stays on it, each line overwriting the one before.
    if (row > platform::kRows) {
      row = platform::kRows;
    }
    screen::printAt(video, row, 1, std::string(80, ' '));
    printSaid(ctx, row, 1, s.substr(0, 80));
    ++row;
  };
  // Twelve lines follow, so a start at row kRows - 13 ends at kRows - 2; anything lower starts on
  // a cleared screen.
  if (row > platform::kRows - 13) {  // room for the whole report
    video.clear();
    row = 1;
  }
  line("An unexpected error has occurred in Varnel operation.  Please report");
  line("conditions which have led to the error number" + spaced(errorNumber) + "in line" +
       spaced(location) + "The");
  // Just the low four bits of the code are shown: 28 prints as 12.
  line("device name and error code are " + deviceName + "," + spaced(deviceErrorCode & 0x0F));
  line("");
  line("Please write down these numbers and report the error to the address below.");
  line("");
  for (const char* maker : kMakerLines) line(std::string(30, ' ') + maker);
  line("");
  line("Press any key to return to DOS command level.");
  // Keys typed before the report must not dismiss it unread.
  ctx.events.discardKeys(100);
  ctx.events.waitKey();
  ctx.machine.closeSerial();
  endNow(ctx, 2);
}

void reportIfFailed(ProgramContext& ctx, const platform::Status& status, int location) {
  if (status.ok) return;
  // Without a colon, find() gives npos and the whole message becomes the name.
  std::string device = status.message.substr(0, status.message.find(':'));
  unexpectedErrorReport(ctx, errorNumberOf(status), location, device, status.code);
}

}  // namespace core
