// varnmain: keyboard control of the TS-940S.

#include <cstdio>
#include <exception>

#include "platform/command_line.h"
#include "platform/posix/posix_machine.h"
#include "varnmain/varnmain.h"

namespace {

// The defaults named here are plain words, tied to no constant: when a default changes in the
// program, this text has to be changed by hand.
constexpr platform::ProgramUsage kUsage{
    "varnmain", "varnmain [--help | --version]",
    "Keyboard control of a Kenwood TS-940S on a serial line, full screen on an 80 x 25\n"
    "terminal. The function keys F1 to F10 run the commands named on the bottom row\n"
    "(Esc then a digit is F1 to F10 on terminals that keep those keys for themselves).\n"
    "\n"
    "Files of the current folder (names matched ignoring case):\n"
    "  VARNMAIN.DEF    the configuration, written by varninst\n"
    "  *.MRY           memory files of 40 channels\n"
    "  scanmems.def    the scan groups and ranges\n"
    "Without a configuration or a memory file, varnmain runs varninst first.\n"
    "\n"
    "Environment:\n"
    "  VARNEL_COM1, VARNEL_COM2  the devices behind com1 and com2\n"
    "                            (default /dev/ttyS0, /dev/ttyS1)\n"
    "  VARNEL_HANDSHAKE          none (default) or rtscts for RTS/CTS flow control\n"
    "  VARNEL_WIRE_LOG           a file to which every byte to and from the radio is\n"
    "                            added with its time, in ts940sim's log form\n"
    "  VARNEL_ANNOUNCE           speech-dispatcher, to speak each change through it, or\n"
    "                            a command (run by /bin/sh) that is given one line of\n"
    "                            plain words for each change, for braille or a log\n"
    "  VARNEL_RIGCTLD            where other programs reach the radio (Hamlib NET\n"
    "                            rigctl): off, PORT, ADDRESS:PORT or [IPV6]:PORT\n"
    "                            (default 127.0.0.1:4532)\n"
    "  VARNEL_RIGCTLD_TX_LIMIT   seconds a keying client may be silent (default 120)\n"
    "\n"
    "See varnmain(1).\n"};

}  // namespace

// Answers the standard options, then gives a machine to varnmain::run, which does not return. What
// reaches the catch is therefore a failure in building the machine or the program context, or one
// thrown past run's own handlers.
int main(int argc, char** argv) {
  // The test is whether there is a status, not whether it is zero, so an option answered with
  // success also ends the program here, before a machine is built.
  if (auto status = platform::answerStandardOptions(argc, argv, kUsage)) return *status;
  platform::posix::PosixMachine::setArguments(argc, argv);
  try {
    // Built inside the try so that a failing constructor is reported too. An exception that leaves
    // run destroys the machine first, and the message is printed after that.
    platform::posix::PosixMachine machine;
    varnmain::run(machine);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "varnmain: %s\n", e.what());
    return 1;
  }
}
