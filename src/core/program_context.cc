/*
 * Builds the program's shared state and hands the lower layers callbacks into it, so that they can
 * refresh the clock or draw the failure box without knowing the program.
 */
#include "core/program_context.h"

#include "core/failure_box.h"
#include "core/memory_sets.h"
#include "core/status_display.h"
#include "screen/drawing.h"

namespace core {

// Members are built in the order the struct declares them: events must stay ahead of link, which
// takes it, and screen comes later than the hooks that use it.
ProgramContext::ProgramContext(platform::Machine& m, const ProgramCommands& c)
    : machine(m),
      programCommands(c),
      events(m),
      link(m, events,
           radio::LinkHooks{[this] { clockRefresh(*this); }, [this] { drawFailureBox(*this, ""); },
                            [this] { endFromBox(*this); },
                            [this] { screen::setNormalColour(video(), screen); }}),
      announcer(m) {
  // The held-back frequency line is said on time, whatever the program waits for.
  events.addBackgroundService([this] { announcer.service(); },
                              [this] { return announcer.nextDue(); });
  attachMemorySets(*this);
  screen.stopTimer = [this] { events.stopTimer(); };
  screen.forgetFilesScreenTexts = [this] {
    status.lastDate.clear();
    status.lastCurrentFileName.clear();
    status.lastReserveFileName.clear();
  };
}

}  // namespace core
