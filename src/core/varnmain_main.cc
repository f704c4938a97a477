// varnmain: keyboard control of the TS-940S.

#include <cstdio>
#include <exception>

#include "core/start_up.h"
#include "platform/posix/posix_machine.h"

int main(int argc, char** argv) {
  platform::posix::PosixMachine::setArguments(argc, argv);
  try {
    platform::posix::PosixMachine machine;
    core::runVarnmain(machine);
  } catch (const std::exception& e) {
    // Reached by what the machine's constructor throws, before runVarnmain's own handlers exist;
    // the shell sees exit status 1.
    std::fprintf(stderr, "varnmain: %s\n", e.what());
    return 1;
  }
}
