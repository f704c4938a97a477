#include <exception>

#include "core/failure_box.h"
#include "core/error_report.h"
#include "core/start_up.h"
#include "core/status_display.h"
#include "memories/memory_sets.h"

namespace core {

namespace {

// Hooks that let the lower layers reach what belongs to the program.
void wireContext(ProgramContext& ctx) {
  memories::attachMemorySets(ctx);
  ctx.screen.stopTimer = [&ctx] { ctx.events.stopTimer(); };
  ctx.screen.forgetFilesScreenTexts = [&ctx] {
    ctx.status.lastDate.clear();
    ctx.status.lastCurrentFileName.clear();
    ctx.status.lastReserveFileName.clear();
  };
  installFailureBox(ctx);
  ctx.link.clockRefresh = [&ctx] { clockRefresh(ctx); };
  // A closed terminal window or a kill ends the program as Quit does, so the radio is
  // never left transmitting.
  ctx.events.setTerminationHandler([&ctx] { exitProgram(ctx); });
}

}  // namespace

void runVarnmain(platform::Machine& machine) {
  ProgramContext ctx(machine);
  wireContext(ctx);
  try {
    startUp(ctx);
  } catch (const std::bad_alloc&) {
    unexpectedErrorReport(ctx, 7, kSiteUnknown, "memory", 0);
  } catch (const std::exception& e) {
    unexpectedErrorReport(ctx, 51, kSiteUnknown, e.what(), 0);
  }
}

}  // namespace core
