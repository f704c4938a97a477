#include "varnmain/varnmain.h"

#include <exception>

#include "core/error_report.h"
#include "core/failure_box.h"
#include "core/main_loop.h"
#include "core/start_up.h"
#include "varnmain/varnmain_commands.h"

namespace varnmain {

void run(platform::Machine& machine) {
  core::ProgramContext ctx(machine, kCommands);
  // A closed terminal window or a kill ends the program as Quit does, so the radio is
  // never left transmitting.
  ctx.events.setTerminationHandler([&ctx] { core::exitProgram(ctx); });
  ctx.events.setSerialGoneHandler([&ctx] { core::deviceGone(ctx); });
  try {
    core::startUp(ctx);
  } catch (const std::bad_alloc&) {
    core::unexpectedErrorReport(ctx, 7, core::kSiteUnknown, "memory", 0);
  } catch (const std::exception& e) {
    core::unexpectedErrorReport(ctx, 51, core::kSiteUnknown, e.what(), 0);
  }
}

}  // namespace varnmain
