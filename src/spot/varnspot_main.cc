// varnspot: DX-cluster spots in a list, tuned through the radio server with Enter.

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>
#include <vector>

#include "platform/command_line.h"
#include "platform/posix/posix_machine.h"
#include "spot/spot_app.h"

namespace {

// The ports, the default address and the variable's name are written out here by hand. They repeat
// kClusterPort, kDefaultRig and kRigVariable, so a change to those must be made in this text too.
constexpr platform::ProgramUsage kUsage{
    "varnspot", "varnspot HOST[:PORT] CALLSIGN [--rig ADDRESS:PORT] | --help | --version",
    "Connects to a DX cluster over telnet (port 7300 when none is given), logs in with\n"
    "CALLSIGN and shows its spots, newest first, full screen on an 80 x 25 terminal.\n"
    "Enter tunes the radio to the spot under the cursor through varnmain's Hamlib\n"
    "network server, or any rigctld.\n"
    "\n"
    "Keys: Up, Down, PgUp, PgDn, Home, End move; Enter tunes; 1 to 9 show one band\n"
    "(160, 80, 40, 30, 20, 17, 15, 12, 10 m) and 0 all; c, s, d show CW, phone or\n"
    "digital spots only (the same key again: all); / shows the calls that contain\n"
    "what is typed (Enter; an empty search shows all); q or F10 ends.\n"
    "\n"
    "Environment:\n"
    "  VARNEL_RIGCTLD   the radio server when --rig is not given: ADDRESS:PORT,\n"
    "                   [IPV6]:PORT or PORT (default 127.0.0.1:4532)\n"
    "  VARNEL_ANNOUNCE  a command (run by /bin/sh) that is given one line of plain\n"
    "                   words for each new spot, the spot under the cursor and what\n"
    "                   Enter did, for speech or braille\n"
    "\n"
    "See varnspot(1).\n"};

}  // namespace

int main(int argc, char** argv) {
  // Comes before the parser, which would refuse --help and --version as unknown options. A
  // returned status ends the program.
  if (auto status = platform::answerStandardOptions(argc, argv, kUsage, true)) return *status;
  std::vector<std::string> args(argv + 1, argv + argc);
  // getenv gives null for an unset variable, and a std::string must not be built from null, so the
  // absence is passed on as nullopt.
  const char* rig = std::getenv(spot::kRigVariable);
  spot::ParsedOptions parsed =
      spot::parseSpotOptions(args, rig ? std::optional<std::string>(rig) : std::nullopt);
  // Checked before the machine is created, so a mistake on the command line is reported without
  // starting the full screen program.
  if (!parsed.options) return platform::refuseCommandLine(kUsage, parsed.problem);
  try {
    platform::posix::PosixMachine machine;
    // The machine is declared first and is therefore destroyed after the app that was built with
    // it.
    spot::SpotApp app(machine, *parsed.options);
    app.run();
    machine.endProcess(0);
  } catch (const std::exception& e) {
    // The machine and the app are already destroyed when this handler runs, because both live
    // inside the try block.
    std::fprintf(stderr, "varnspot: %s\n", e.what());
    return 1;
  }
}
