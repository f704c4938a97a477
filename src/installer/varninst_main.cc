// varninst: prepares the working folder for varnmain.

#include <cstdio>
#include <exception>

#include "installer/installer.h"
#include "platform/command_line.h"
#include "platform/posix/posix_machine.h"

namespace {

// The file names and variables here are plain text, tied to nothing in the code, so a change to
// any of them has to be repeated by hand.
constexpr platform::ProgramUsage kUsage{
    "varninst", "varninst [--help | --version]",
    "The installer of varnmain: asks for the serial port, the first memory file, the\n"
    "shell program, the colours and the transmit lock-out, writes the configuration and\n"
    "the scan groups, and reads the radio's 40 memories into a memory file.\n"
    "\n"
    "Files written in the current folder:\n"
    "  VARNMAIN.DEF    the configuration\n"
    "  NAME.MRY        the memories read from the radio\n"
    "  scanmems.def    the default scan groups and ranges\n"
    "\n"
    "Environment:\n"
    "  VARNEL_COM1, VARNEL_COM2  the devices behind com1 and com2\n"
    "                            (default /dev/ttyS0, /dev/ttyS1)\n"
    "  VARNEL_HANDSHAKE          none (default) or rtscts for RTS/CTS flow control\n"
    "  VARNEL_WIRE_LOG           a file to which every byte to and from the radio is\n"
    "                            added with its time, in ts940sim's log form\n"
    "\n"
    "See varninst(1).\n"};

}  // namespace

int main(int argc, char** argv) {
  // A status here means the options have been dealt with, so the program ends before a machine is
  // created.
  if (auto status = platform::answerStandardOptions(argc, argv, kUsage)) return *status;
  platform::posix::PosixMachine::setArguments(argc, argv);
  try {
    // Declared inside the try block, so an exception destroys the machine before the handler
    // prints its message.
    platform::posix::PosixMachine machine;
    // The installer's return value becomes the exit status; ending the process is left to the
    // machine.
    machine.endProcess(installer::runInstaller(machine));
  } catch (const std::exception& e) {
    std::fprintf(stderr, "varninst: %s\n", e.what());
    return 1;
  }
}
