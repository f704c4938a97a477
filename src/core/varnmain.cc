#include <exception>

#include "core/error_report.h"
#include "core/failure_box.h"
#include "core/start_up.h"

namespace core {

void runVarnmain(platform::Machine& machine) {
  ProgramContext ctx(machine);
  // A closed terminal window or a kill ends the program as Quit does, so the radio is
  // never left transmitting.
  ctx.events.setTerminationHandler([&ctx] { exitProgram(ctx); });
  ctx.events.setSerialGoneHandler([&ctx] { deviceGone(ctx); });
  try {
    startUp(ctx);
  } catch (const std::bad_alloc&) {
    unexpectedErrorReport(ctx, 7, kSiteUnknown, "memory", 0);
  } catch (const std::exception& e) {
    unexpectedErrorReport(ctx, 51, kSiteUnknown, e.what(), 0);
  }
}

}  // namespace core
