#pragma once
// The program state of varnmain: one instance for the whole run, read and written by
// every part of the program. The lower layers keep their own state (the radio link's
// registers, the screen's colours and pages, the configuration record); this aggregates
// them with the rest.

#include <array>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/announcer.h"
#include "core/memory_sets.h"
#include "core/program_commands.h"
#include "core/status_book.h"
#include "files/config_record.h"
#include "platform/events.h"
#include "platform/machine.h"
#include "radio/radio_link.h"
#include "radio/status_message.h"
#include "screen/screen_state.h"
#include "share/server.h"

namespace commands {
struct TuningState;
}
namespace memories {
struct ScanState;
}

namespace core {

struct ProgramContext {
  // Gives the lower layers their hooks up into the program (the clock refresh, the
  // failure box, the memory sets the screen shows), so that none is ever missing.
  ProgramContext(platform::Machine& m, const ProgramCommands& c);
  ProgramContext(const ProgramContext&) = delete;
  ProgramContext& operator=(const ProgramContext&) = delete;

  platform::Machine& machine;
  // The commands of the layers above, given by the program's top level.
  const ProgramCommands& programCommands;
  platform::Events events;
  radio::RadioLink link;
  Announcer announcer;
  screen::ScreenState screen;
  MemorySets sets;
  StatusBook status;

  // The configuration as read (raw, for rewrites) and what the program derives from it.
  files::ConfigRecord configRecord;
  files::ConfigValues config;

  bool quitRequested = false;
  bool autoInfoOn = false;
  bool transmitting = false;
  // A command run by a key of the main loop has the keyboard: PgDn is refused meanwhile.
  bool commandRunning = false;
  // The transmission running was started by PgDn: the operator's, which no client ends.
  bool keyboardKeyed = false;
  // What the last status message said (the start-up's reading until one arrives).
  radio::RadioStatus radioStatus;
  // The status the announcements last spoke of; none before the first.
  std::optional<radio::RadioStatus> announcedStatus;
  // The failure box has been said since the title or the operating screen was drawn: a
  // box drawn again over itself is not said again.
  bool failureBoxSaid = false;
  int splitOn = 0;
  int lastVfo = 0;
  // The mode digit of each VFO (0 A, 1 B) as the radio last said it or it was last set.
  std::array<int, 2> vfoModeDigit{0, 0};
  int cursorRow = 1, cursorColumn = 1;
  bool cursorVisible = false;
  // The keyboard-tuning mode that runs, if any: the arrows and Home steer it.
  commands::TuningState* tuning = nullptr;
  // The scan that runs, if any: Esc during a dwell pauses it.
  memories::ScanState* scan = nullptr;

  // The network server for other programs, and what the title screen says of it.
  std::unique_ptr<share::Server> sharing;
  std::optional<share::ListenAddress> sharingAddress;  // where to listen, if anywhere
  std::string sharingLine;
  // Clients' sets answered before the radio's status has shown them: reads give their
  // values until a status sent after the next "ai1;" says what the radio has.
  struct UnconfirmedSet {
    share::SetRequest set;
    int autoInfoTurn;  // autoInfoTurns when it ran
  };
  std::vector<UnconfirmedSet> unconfirmedSets;
  bool setsMayRun = false;          // a command waits on the operator, between its exchanges
  int autoInfoTurns = 0;            // "ai1;" sent by the main loop so far
  int statusesShown = 0;            // statuses the status handler has taken
  int statusesShownAtAutoInfo = 0;  // as it stood at the last "ai1;"

  std::array<platform::Events::KeyId, kClaimedKeyCount> keyIds{};
  bool keysClaimed = false;

  platform::Video& video() { return machine.video(); }
  platform::Folder& folder() { return machine.folder(); }
  platform::Events::KeyId key(ClaimedKey k) const { return keyIds[static_cast<std::size_t>(k)]; }
  screen::DisplayMode displayMode() const { return screen.displayMode; }
  bool operatingScreen() const { return screen.displayMode == screen::DisplayMode::Operating; }
};

// Ends the process; the machine does not come back from it.
[[noreturn]] inline void endNow(ProgramContext& ctx, int status) {
  ctx.machine.endProcess(status);
  std::abort();
}

}  // namespace core
