#pragma once
// varnmain as a whole: the program context built with the program's commands, the
// handlers of the process's end, and the start-up that runs the main loop.

#include "platform/machine.h"

namespace varnmain {

// Never returns: it ends through core::exitProgram, core::restartProgram or the end of
// the process chosen in the failure box.
[[noreturn]] void run(platform::Machine& machine);

}  // namespace varnmain
