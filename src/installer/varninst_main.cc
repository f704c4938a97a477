// varninst: prepares the working folder for varnmain.

#include <cstdio>
#include <exception>

#include "installer/installer.h"
#include "platform/posix/posix_machine.h"

int main(int argc, char** argv) {
  platform::posix::PosixMachine::setArguments(argc, argv);
  try {
    platform::posix::PosixMachine machine;
    machine.endProcess(installer::runInstaller(machine));
  } catch (const std::exception& e) {
    std::fprintf(stderr, "varninst: %s\n", e.what());
    return 1;
  }
}
