/*
 * Runs the memory-files menu: a letter picks a row of the action table, a name is asked for where
 * the row wants one, and the action tells whether the current file's new name is to be shown. Each
 * action either gets through its disk checks before it touches the sets and file names, or keeps
 * copies and puts them back when the disk fails. Radio writes that follow from a changed file come
 * after those steps, because they cannot be taken back. A restart request or the quit row ends the
 * loop.
 */
#include "memories/files_command.h"

#include <optional>
#include <utility>

#include "commands/command_scope.h"
#include "commands/field_editor.h"
#include "commands/menu.h"
#include "core/memory_sets.h"
#include "core/memory_write.h"
#include "core/radio_sharing.h"
#include "core/said_text.h"
#include "core/status_display.h"
#include "files/memory_record.h"
#include "files/record_files.h"
#include "memories/file_listing.h"
#include "memories/memory_loading.h"
#include "radio/memory_channel.h"
#include "radio/radio_link.h"
#include "screen/drawing.h"
#include "screen/layouts.h"
#include "screen/memory_entries.h"
#include "text/basic_text.h"

namespace memories {

namespace {

// Clear XCVR gives the radio half a second after each channel's write.
constexpr platform::Micros kClearWritePause = platform::loopPasses(platform::kLoopsPerSecond / 2);

using core::ProgramContext;

constexpr std::string_view kNotFound = "Not found. Press key";
constexpr std::string_view kBadName = "Bad name. Press key";
constexpr std::string_view kNoReserve = "No reserve. Press key";
constexpr std::string_view kDiskError = "Disk error. Press key";

constexpr int kMessageRow = 23;  // operating screen: below the "Name" prompt
constexpr int kFilesScreenRow = 25;

// Cuts at the first dot, so "DEFAULT.MRY" gives "DEFAULT". A name without a dot comes back whole,
// since find then gives npos.
std::string baseNameOf(const std::string& fileName) {
  return fileName.substr(0, fileName.find('.'));
}

// On the memory-files screen the message stands alone on row 25.
void showMessage(ProgramContext& ctx, std::string_view message, int column) {
  if (!ctx.operatingScreen()) {
    // The whole row is blanked first, so a shorter message leaves nothing of an older text behind.
    // The column passed in counts only on the operating screen.
    screen::printAt(ctx.video(), kFilesScreenRow, 1, std::string(80, ' '));
    core::printSaidAwaitingKey(ctx, kFilesScreenRow, 1, message);
  } else {
    core::printSaidAwaitingKey(ctx, kMessageRow, column, message);
  }
}

// Three beeps, the message and a key: the action has changed nothing.
void refuse(ProgramContext& ctx, std::string_view message) {
  for (int i = 0; i < 3; ++i) ctx.machine.beep();
  showMessage(ctx, message, 3);
  // Without this wait the next menu would follow at once and the operator might never read the
  // message.
  core::waitForOperator(ctx);
  ctx.cursorVisible = false;
}

// The configuration record as it is on disk, with new memory-file base names.
platform::Status recordNames(ProgramContext& ctx, std::optional<std::string> current,
                             std::optional<std::string> reserve) {
  // Changes are made in a copy, and the context takes it over only after the save succeeds. A
  // failed write therefore leaves the running program with the names it had. A name passed as
  // nullopt stays as the record has it.
  files::ConfigRecord record = ctx.configRecord;
  files::loadConfig(ctx.folder(), record);  // unreadable: the record read at start-up
  if (current) record.currentMemoryFile = *current;
  if (reserve) record.reserveMemoryFile = *reserve;
  platform::Status saved = files::saveConfig(ctx.folder(), record);
  if (!saved) return saved;
  ctx.configRecord = record;
  // The record takes the name as given, while the running configuration holds it without trailing
  // blanks.
  if (current) ctx.config.currentMemoryFile = text::trimRight(*current);
  if (reserve) ctx.config.reserveMemoryFile = text::trimRight(*reserve);
  return saved;
}

void redrawMemories(ProgramContext& ctx) {
  platform::Video& video = ctx.video();
  screen::OffscreenDrawing drawing(video, ctx.screen);
  screen::setNormalColour(video, ctx.screen);
  core::redrawMemoryDisplay(ctx);
}

// --- the actions; each says whether the new current name is to be shown ---

bool listAction(ProgramContext& ctx, const std::string&) {
  // The listing passes through a file in the folder: it is written, read back, shown page by page
  // and removed after the last key. A failed write is refused before the panel is touched.
  platform::Folder& folder = ctx.folder();
  if (!folder.write(kListingFileName, memoryFileListing(folder, memoryFileBaseNames(folder)))) {
    refuse(ctx, kDiskError);
    return false;
  }
  std::string listing;
  folder.read(kListingFileName, listing);
  platform::Video& video = ctx.video();
  for (const ListingPage& page : listingPages(listing)) {
    // Each page starts on a cleared panel, or a short last page would leave names of the page
    // before it standing.
    screen::clearBoxInterior(video, screen::kMenuPanel);
    core::printSaid(ctx, 13, 7, "List of Files");
    for (const ListingLine& line : page.lines)
      core::printSaid(ctx, line.row, line.column, line.text);
    core::printSaidAwaitingKey(ctx, page.pressKeyRow, 7, "Press any key");
    core::waitForOperator(ctx);
    ctx.cursorVisible = false;
  }
  folder.remove(kListingFileName);
  // Listing makes no other file current, so there is no new name to show.
  return false;
}

bool openAction(ProgramContext& ctx, const std::string& name) {
  std::string file = files::memoryFileNameOf(name);
  // The file check and the configuration write both come before any change to the sets, so a
  // refusal here has nothing to put back.
  if (!files::memoryFileValid(ctx.folder(), file)) {
    refuse(ctx, kNotFound);
    return false;
  }
  if (!recordNames(ctx, name, std::nullopt)) {
    refuse(ctx, kDiskError);
    return false;
  }
  // Must be set before the call below, which loads the current set by way of this name.
  ctx.sets.currentMemoryFileName = file;
  loadTransceiverMemories(ctx);
  return true;
}

bool reserveAction(ProgramContext& ctx, const std::string& name) {
  // Loading works on the reserve name and set in place, so both are copied first and restored
  // together. Otherwise a failure could leave the name of one file beside the channels of another.
  std::string keptName = ctx.sets.reserveMemoryFileName;
  screen::MemoryEntryTexts keptSet = ctx.sets.reserveSet;
  ctx.sets.reserveMemoryFileName = files::memoryFileNameOf(name);
  platform::Status loaded =
      core::loadMemorySet(ctx, screen::Side::Reserve);  // a new file gets the default channels
  // The test stops at the first failure, so the name is recorded only after its file has loaded.
  if (!loaded || !recordNames(ctx, std::nullopt, name)) {
    ctx.sets.reserveMemoryFileName = keptName;
    ctx.sets.reserveSet = std::move(keptSet);
    refuse(ctx, kDiskError);
    return false;
  }
  platform::Video& video = ctx.video();
  screen::OffscreenDrawing drawing(video, ctx.screen);
  screen::setNormalColour(video, ctx.screen);
  screen::redrawScreen(video, ctx.screen);
  // The redrawn screen has blank name and date fields: let the refreshes fill them.
  if (ctx.screen.forgetFilesScreenTexts) ctx.screen.forgetFilesScreenTexts();
  core::fileNamesRefresh(ctx);
  return false;
}

bool exchangeAction(ProgramContext& ctx, const std::string&) {
  core::MemorySets& sets = ctx.sets;
  // Without a whole reserve file the current file would be left without one.
  if (sets.reserveMemoryFileName.empty() ||
      !files::memoryFileValid(ctx.folder(), sets.reserveMemoryFileName)) {
    refuse(ctx, kNoReserve);
    return false;
  }
  // The sets still hold the old names here, so they are passed crosswise: with A.MRY current and
  // B.MRY in reserve, "B" is recorded as current and "A" as reserve. The swaps below then bring
  // memory into line with the disk.
  if (!recordNames(ctx, baseNameOf(sets.reserveMemoryFileName),
                   baseNameOf(sets.currentMemoryFileName))) {
    refuse(ctx, kDiskError);
    return false;
  }
  std::swap(sets.currentSet, sets.reserveSet);
  std::swap(sets.currentMemoryFileName, sets.reserveMemoryFileName);
  // Runs after the swaps, because it loads the file now named as current and sends those channels
  // to the radio.
  loadTransceiverMemories(ctx);
  if (ctx.radioStatus.onMemory()) {
    // The status display shows the channel in use with its new contents.
    radio::send(ctx.link, "if;");
    radio::shortPause(ctx.link);
    // Waits for a status or the time-out, whichever comes first, so a silent radio cannot hold the
    // program here.
    ctx.events.waitUntil([&ctx] { return radio::statusWaiting(ctx.link); },
                         ctx.machine.now() + radio::kReplyTimeOut);
    core::statusHandler(ctx);
  }
  core::fileNamesRefresh(ctx);
  // A source line without a channel counts as channel 0. The same channel is given as old and new
  // position, since the exchange changes the contents and not the place.
  const int channel = ctx.status.sourceLines[2].channel.value_or(0);
  screen::moveMemoryHighlight(ctx.video(), ctx.screen, channel, channel);
  return false;
}

bool saveAsAction(ProgramContext& ctx, const std::string& name) {
  std::string kept = ctx.sets.currentMemoryFileName;
  // saveMemorySet writes to the file named here, so the name has to change before the save. Only
  // the name needs restoring on failure, as the channels themselves are untouched.
  ctx.sets.currentMemoryFileName = files::memoryFileNameOf(name);
  if (!core::saveMemorySet(ctx, screen::Side::Current) || !recordNames(ctx, name, std::nullopt)) {
    ctx.sets.currentMemoryFileName = kept;
    refuse(ctx, kDiskError);
    return false;
  }
  return true;
}

bool newAsAction(ProgramContext& ctx, const std::string& name) {
  screen::setEmphasisColour(ctx.video(), ctx.screen);
  showMessage(ctx, "Reading memories", 6);
  screen::setNormalColour(ctx.video(), ctx.screen);
  screen::MemoryEntryTexts keptSet = ctx.sets.currentSet;
  // Overwrites the current set in place. The copy taken just before is the way back from a broken
  // read as well as from a failed save.
  core::readMemoriesFromTransceiver(ctx, screen::Side::Current);
  // A failed read would leave the keystroke typed in the failure box in a channel.
  if (ctx.link.restartRequested) {
    ctx.sets.currentSet = std::move(keptSet);
    // No message is given here, because filesCommand sees the restart request and ends the
    // command.
    return false;
  }
  std::string keptName = ctx.sets.currentMemoryFileName;
  ctx.sets.currentMemoryFileName = files::memoryFileNameOf(name);
  if (!core::saveMemorySet(ctx, screen::Side::Current)) {
    ctx.sets.currentMemoryFileName = keptName;
    ctx.sets.currentSet = std::move(keptSet);
    refuse(ctx, kDiskError);
    return false;
  }
  redrawMemories(ctx);
  return true;  // the configuration still names the file current before
}

bool clearAction(ProgramContext& ctx, const std::string& name) {
  screen::MemoryEntryTexts keptSet = ctx.sets.currentSet;
  std::string keptName = ctx.sets.currentMemoryFileName;
  for (int n = 0; n < screen::kMemoryCount; ++n) {
    auto i = static_cast<std::size_t>(n);
    // Channel 7, for instance, becomes "07f  0.000.00    ". The compact text is derived from the
    // full one so that the two agree.
    ctx.sets.currentSet.full[i] = clearedFullText(n);
    ctx.sets.currentSet.compact[i] = core::compactTextOf(ctx.sets.currentSet.full[i]);
  }
  ctx.sets.currentMemoryFileName = files::memoryFileNameOf(name);
  // File and configuration come before the radio. Up to this point nothing has been sent, so a
  // refusal can still restore the set and the name.
  if (!core::saveMemorySet(ctx, screen::Side::Current) || !recordNames(ctx, name, std::nullopt)) {
    ctx.sets.currentSet = std::move(keptSet);
    ctx.sets.currentMemoryFileName = keptName;
    refuse(ctx, kDiskError);
    return false;
  }
  redrawMemories(ctx);
  for (int n = 0; n < screen::kMemoryCount; ++n) {
    // For channel 7 this sends "mw 007", twelve zeros, five blanks and the semicolon. With 40
    // channels the pauses alone add up to about 20 seconds.
    core::sendMemoryWrite(ctx, "mw 0" + radio::channelDigits(n) + "000000000000     ;");
    ctx.events.pause(kClearWritePause);
  }
  return true;
}

// One menu choice. A null run means quit, and an action with takesName false is handed an empty
// name that it ignores.
struct Action {
  char letter;
  bool takesName;
  bool (*run)(ProgramContext&, const std::string&);
};
// Each letter filesCommand offers needs a row here, since a letter without one is treated as Q.
constexpr Action kActions[] = {
    {'L', false, listAction},     {'O', true, openAction},   {'R', true, reserveAction},
    {'X', false, exchangeAction}, {'S', true, saveAsAction}, {'N', true, newAsAction},
    {'C', true, clearAction},     {'Q', false, nullptr},
};

const Action* actionOf(char letter) {
  for (const Action& a : kActions)
    if (a.letter == letter) return &a;
  return nullptr;
}

// At once in the status box; the file-name refresh shows the same name again later.
void showNewFileName(ProgramContext& ctx) {
  platform::Video& video = ctx.video();
  const std::string& name = ctx.sets.currentMemoryFileName;
  screen::setEmphasisColour(video, ctx.screen);
  // The field is 12 columns wide, enough for eight characters and ".MRY". It is blanked first
  // because a shorter name would not cover a longer one.
  screen::printAt(video, 10, 16, std::string(12, ' '));
  screen::setNormalColour(video, ctx.screen);
  // Centres the name, with an odd blank going to the right: "A.MRY" has 5 characters, (12 - 5) / 2
  // is 3, and it starts at column 19.
  screen::printAt(video, 10, 16 + (12 - static_cast<int>(name.size())) / 2, name);
  ctx.announcer.say("Current file " + name);
  screen::moveTo(video, ctx.cursorRow, ctx.cursorColumn);
  ctx.cursorVisible = false;
}

}  // namespace

bool usableBaseName(std::string_view name) {
  if (name.empty() || name.size() > 8) return false;
  for (char c : name) {
    unsigned char u = static_cast<unsigned char>(c);
    // Refuses control characters, the blank and whatever lies beyond printable ASCII. The dot is
    // refused too, because baseNameOf cuts at the first one and "A.B" would come back as "A".
    if (u <= ' ' || u >= 127 || c == '*' || c == '?' || c == '.' || c == '/' || c == '\\')
      return false;
  }
  return platform::Folder::validName(files::memoryFileNameOf(name));
}

std::string clearedFullText(int n) { return radio::channelDigits(n) + "f" + "  0.000.00    "; }

void filesCommand(ProgramContext& ctx) {
  commands::CommandScope scope(ctx);
  for (;;) {
    bool filesScreen = !ctx.operatingScreen();
    // The files screen's menu leaves out L, the listing, which is drawn in a panel of the
    // operating screen.
    const commands::MenuRequest choose{filesScreen ? "ORXSNCQ" : "LORXSNCQ", "Choose", 1,
                                       commands::MenuStyle::List, &commands::kMemoryFilesMenu};
    std::string answer = commands::askQuestion(ctx, choose, commands::FieldKind::Letter).text;
    // An empty answer counts as Q.
    const Action* action = actionOf(answer.empty() ? 'Q' : answer[0]);
    if (!action) action = actionOf('Q');
    std::string name;
    if (action->takesName) {
      name = commands::askQuestion(ctx, {"", "Name", 8, commands::MenuStyle::PromptOnly, nullptr},
                                   commands::FieldKind::FileName)
                 .text;
      // An empty name quits the whole command and does not return to the menu.
      if (name.empty()) action = actionOf('Q');
    }
    bool showName = false;
    if (action->run) {
      // The name is checked here once for all actions that take one, so they can build a file name
      // from it without checking again.
      if (action->takesName && !usableBaseName(name))
        refuse(ctx, kBadName);
      else
        showName = action->run(ctx, name);
    }
    if (showName && !filesScreen) showNewFileName(ctx);
    screen::setEmphasisColour(ctx.video(), ctx.screen);
    // A failed exchange ends the command: the main loop starts the program again.
    if (!action->run || ctx.link.restartRequested) return;
  }
}

}  // namespace memories
