#include "core/start_up.h"

#include "core/announcing.h"
#include "core/error_report.h"
#include "core/failure_box.h"
#include "core/key_table.h"
#include "core/main_loop.h"
#include "core/memory_sets.h"
#include "core/menu_bar.h"
#include "core/radio_sharing.h"
#include "core/said_text.h"
#include "core/status_display.h"
#include "files/memory_record.h"
#include "files/record_files.h"
#include "screen/drawing.h"
#include "screen/layouts.h"
#include "screen/title_screen.h"
#include "text/basic_text.h"

namespace core {

// Each entry is one screen row. The count 4 also stands in the header and in runInstaller's call
// to printLines, so the three change together.
const char* const kInstallerOfferLines[4] = {
    "This copy of the Varnel has not been completely installed.  You",
    "must install both features and memories before the Varnel will run.",
    "Press any key to run the installation program, varninst, and automatic-",
    "ally.  You will return to the Varnel program after installation.",
};

// As above, the count 9 is repeated in the header and in explainMissingInstaller.
const char* const kNoInstallerLines[9] = {
    "This copy of the Varnel has not been completely installed, and the",
    "installation file varninst is not in the current path or directory.",
    "To do this you must return to the DOS command level, place a copy of",
    "varninst in the current directory or path, and completely install",
    "both features and memories when you next run the Varnel.  You may",
    "do this by running varninst from DOS while you have the directory",
    "containing varnmain selected, or you may do this automatically from",
    "varnmain once varninst is in the current directory or path.  Press",
    "any key to return to DOS command level.",
};

namespace {

// After "fn0;" leaves an empty memory channel, before its status is asked for: 25 ms.
constexpr platform::Micros kLeaveEmptyChannelPause = platform::loopPasses(5001);

constexpr std::string_view kStartUpPauseTop =
    " *******************  Press any key to continue to run  ********************* ";
constexpr std::string_view kStartUpPauseBottom =
    " ********************  the TS-940S from the keyboard  *********************** ";
static_assert(kStartUpPauseTop.size() == kStartUpPauseBottom.size());
// The title as it is said: its arrows are drawing characters a reader skips.
constexpr std::string_view kSpokenTitle =
    "Varnel. Keyboard control for the TS-940S. F1 to F10 run the commands named on the bottom "
    "line. "
    "Up and Down tune the frequency, Left and Right the RIT or XIT offset, Page Down switches "
    "transmit and receive.";
constexpr std::string_view kSpokenStartUpPause =
    "Press any key to continue to run the TS-940S from the keyboard.";

// What a pass asks of the loop in startUp: Restart runs another pass, MainLoop ends the loop.
enum class Outcome { MainLoop, Restart };

// A file that cannot be used is set aside rather than lost: a non-empty one keeps its
// bytes under its name with ".BAD" added (replacing an older one), an empty one goes.
void setAside(ProgramContext& ctx, const std::string& name) {
  platform::Folder& folder = ctx.folder();
  // The ".BAD" name is built from the resolved name, so the file set aside keeps the location
  // where it was found.
  std::string onDisk = folder.resolve(name);
  auto length = folder.length(onDisk);
  if (!length) return;
  // An empty file leaves before the ".BAD" step, so it cannot push out an older ".BAD" that still
  // holds bytes.
  if (*length == 0) {
    folder.remove(onDisk);
    return;
  }
  std::string aside = onDisk + ".BAD";
  if (folder.exists(aside)) folder.remove(aside);
  folder.rename(onDisk, aside);
}

void clearScreenWithHiddenCursor(ProgramContext& ctx) {
  ctx.video().clear();
  screen::moveTo(ctx.video(), 1, 1);
}

void printLines(ProgramContext& ctx, const char* const* lines, int count) {
  for (int i = 0; i < count; ++i) printSaid(ctx, i + 1, 1, lines[i]);
}

// The installation check: true when the configuration and the current memory
// file are both valid.
bool installationComplete(ProgramContext& ctx) {
  platform::Folder& folder = ctx.folder();
  bool configValid = false, memoryValid = false;
  auto configLength = folder.length(files::kConfigFileName);
  if (configLength && *configLength == files::kConfigRecordLength &&
      files::loadConfig(folder, ctx.configRecord)) {
    configValid = true;
    ctx.config = files::deriveConfigValues(ctx.configRecord);
    ctx.link.portDigit = ctx.config.portDigit;
    screen::applyColourScheme(ctx.screen, screen::ColourScheme{ctx.config.normalColours.foreground,
                                                               ctx.config.normalColours.background,
                                                               ctx.config.highlightStyle != 2,
                                                               ctx.config.plainBlackAndWhite});
    // Without a stored name, the extension alone: the name is never empty, and names no file.
    ctx.sets.currentMemoryFileName =
        ctx.config.currentMemoryFile + std::string(files::kMemoryFileExtension);
    if (!ctx.config.currentMemoryFile.empty()) {
      memoryValid = files::memoryFileValid(folder, ctx.sets.currentMemoryFileName);
      if (!memoryValid) setAside(ctx, ctx.sets.currentMemoryFileName);
    }
  } else if (configLength) {
    setAside(ctx, std::string(files::kConfigFileName));
  }
  // An empty installer file is no installer.
  if (auto length = folder.length("VARNINST.EXE"); length && *length == 0)
    folder.remove("VARNINST.EXE");
  return configValid && memoryValid;
}

// Never returns, which is why startUpOnce can go on to runInstaller knowing that the installer's
// name is not empty.
[[noreturn]] void explainMissingInstaller(ProgramContext& ctx) {
  clearScreenWithHiddenCursor(ctx);
  printLines(ctx, kNoInstallerLines, 9);
  ctx.events.waitKey();
  clearScreenWithHiddenCursor(ctx);
  endNow(ctx, 1);
}

void runInstaller(ProgramContext& ctx, const std::string& installer) {
  clearScreenWithHiddenCursor(ctx);
  printLines(ctx, kInstallerOfferLines, 4);
  ctx.events.waitKey();
  platform::ChildResult result = ctx.machine.runChild(installer, {});
  if (!result.started) {
    clearScreenWithHiddenCursor(ctx);
    printSaid(ctx, 1, 1, "The installation program could not be started:");
    printSaid(ctx, 2, 1, result.message.substr(0, 80));
    printSaidAwaitingKey(ctx, 4, 1, "Press any key to return to DOS command level.");
    ctx.events.waitKey();
    clearScreenWithHiddenCursor(ctx);
    endNow(ctx, 1);
  }
}

void drawTitle(ProgramContext& ctx) {
  platform::Video& video = ctx.video();
  screen::OffscreenDrawing drawing(video, ctx.screen);
  screen::setEmphasisColour(video, ctx.screen);
  screen::drawTitleScreen(video, ctx.screen);
  constexpr screen::BoxRect kTitleFoot{22, 25, 1, 80};
  screen::drawDoubleBox(video, kTitleFoot);
  screen::clearBoxInterior(video, kTitleFoot);
  ctx.announcer.say(kSpokenTitle);
  ctx.failureBoxSaid = false;
  showAnnouncerProblemOnTitle(ctx);
}

void initialState(ProgramContext& ctx) {
  ctx.quitRequested = false;
  ctx.link.restartRequested = false;
  ctx.splitOn = 0;
  ctx.transmitting = false;
  ctx.keyboardKeyed = false;
  ctx.unconfirmedSets.clear();
  ctx.autoInfoOn = false;
  initialiseStatusDisplay(ctx);
}

// A status read at start-up, and whether it was in its layout.
struct StartUpStatus : radio::RadioStatus {
  bool sound = false;
};

// The status read at start-up; nullopt: restart. A failed identification shows up here.
std::optional<StartUpStatus> readStatus(ProgramContext& ctx) {
  std::optional<std::string> reply = radio::ask(ctx.link, "if;", radio::kStatusLength);
  if (!reply || ctx.link.restartRequested) return std::nullopt;
  StartUpStatus status{radio::readStatusLeniently(*reply, ctx.link.identity.channelForm)};
  // The letters too: an answer read out of step can have digits where a status has them.
  status.sound =
      text::left(*reply, 2) == "IF" && radio::decodeStatus(*reply, ctx.link.identity.channelForm);
  return status;
}

// A garbled answer says no mode: the VFO shows none until a sound status says one.
int modeDigitOf(const StartUpStatus& status) { return status.sound ? status.mode : 0; }

// Who the radio is and what it is doing: its identity, then its status. False: restart.
bool readRadioState(ProgramContext& ctx) {
  // A failed identification does not restart here; the status read after it does.
  ctx.link.identity = radio::identityOf(
      radio::ask(ctx.link, "id;", radio::kIdentificationReplyLength).value_or(""));
  std::optional<StartUpStatus> status = readStatus(ctx);
  if (!status) return false;

  if (status->onMemory() && (status->mode == 0 || status->frequencyHz == 0)) {
    // An empty memory channel: go to VFO A before anything is read.
    radio::send(ctx.link, "fn0;");
    ctx.events.pause(kLeaveEmptyChannelPause);
    status = readStatus(ctx);
    if (!status) return false;
  }
  ctx.radioStatus = *status;
  const int split = ctx.radioStatus.split ? 1 : 0;

  if (ctx.radioStatus.onMemory()) {
    radio::send(ctx.link, "fn1;");
    std::optional<StartUpStatus> vfoB = readStatus(ctx);
    if (!vfoB) return false;
    ctx.vfoModeDigit[1] = modeDigitOf(*vfoB);
    radio::send(ctx.link, "fn0;");
    std::optional<StartUpStatus> vfoA = readStatus(ctx);
    if (!vfoA) return false;
    ctx.splitOn = split;
    ctx.lastVfo = 0;
    ctx.vfoModeDigit[0] = modeDigitOf(*vfoA);
    radio::send(ctx.link, "fn2;");
  } else {
    int f = ctx.radioStatus.sourceIndex();
    ctx.splitOn = split;
    ctx.lastVfo = f;
    ctx.vfoModeDigit[static_cast<std::size_t>(f)] = modeDigitOf(*status);
    radio::send(ctx.link, "fn" + std::to_string(1 - f) + ";");
    std::optional<StartUpStatus> other = readStatus(ctx);
    if (!other) return false;
    ctx.vfoModeDigit[static_cast<std::size_t>(1 - f)] = modeDigitOf(*other);
    radio::send(ctx.link, "fn" + std::to_string(f) + ";");
  }
  return true;
}

void loadMemorySets(ProgramContext& ctx) {
  reportIfFailed(ctx, loadMemorySet(ctx, screen::Side::Current), kSiteStartUp);
  ctx.sets.reserveMemoryFileName.clear();
  if (!ctx.config.reserveMemoryFile.empty()) {
    std::string name = files::memoryFileNameOf(ctx.config.reserveMemoryFile);
    if (files::memoryFileValid(ctx.folder(), name)) {
      ctx.sets.reserveMemoryFileName = name;
      reportIfFailed(ctx, loadMemorySet(ctx, screen::Side::Reserve), kSiteStartUp);
    }
  }
}

void startUpPause(ProgramContext& ctx) {
  ctx.events.discardKeys(100);
  ctx.machine.beep();
  screen::setEmphasisColour(ctx.video(), ctx.screen);
  screen::printAt(ctx.video(), 23, 2, kStartUpPauseTop);
  screen::printAt(ctx.video(), 24, 2, kStartUpPauseBottom);
  ctx.announcer.say(kSpokenStartUpPause);
  ctx.events.waitKey();
}

void drawOperatingScreen(ProgramContext& ctx) {
  platform::Video& video = ctx.video();
  video.clear();
  {
    screen::OffscreenDrawing drawing(video, ctx.screen);
    screen::setNormalColour(video, ctx.screen);
    screen::redrawScreen(video, ctx.screen);
    screen::setNormalColour(video, ctx.screen);
    drawMenuBar(ctx);
  }
  ctx.failureBoxSaid = false;
  ctx.cursorRow = 1;
  ctx.cursorColumn = 1;
  ctx.cursorVisible = false;
}

Outcome startUpOnce(ProgramContext& ctx) {
  // A restarted pass can find the port still open from the one before; closing it lets
  // openRadioPort start afresh.
  ctx.machine.closeSerial();
  clearScreenWithHiddenCursor(ctx);

  if (!installationComplete(ctx)) {
    std::string installer = ctx.machine.locateInstaller();
    if (installer.empty()) explainMissingInstaller(ctx);
    runInstaller(ctx, installer);
    // The installer changes files, so everything is checked again from the beginning.
    return Outcome::Restart;
  }

  drawTitle(ctx);
  openSharing(ctx);
  initialState(ctx);

  platform::Status opened = radio::openRadioPort(ctx.link);
  if (!opened) {
    showPortFailure(ctx, opened.message);  // Esc ends there; any other key tries again
    return Outcome::Restart;
  }
  // Bytes already waiting would be read as the answer to "id;".
  ctx.link.discardInput();

  if (!readRadioState(ctx)) return Outcome::Restart;
  loadMemorySets(ctx);
  startUpPause(ctx);
  drawOperatingScreen(ctx);
  claimKeys(ctx);
  return Outcome::MainLoop;
}

}  // namespace

void startUp(ProgramContext& ctx) {
  // Once only, outside the loop, and before the first title, which shows any announcer problem.
  startAnnouncing(ctx);
  while (startUpOnce(ctx) == Outcome::Restart) {
  }
  mainLoop(ctx);
}

}  // namespace core
