#pragma once
// The options every program takes before it touches the terminal: --help and --version.
// Anything else on the command line is refused with the usage line, as Unix programs do.

#include <optional>
#include <string_view>

namespace platform {

struct ProgramUsage {
  std::string_view name;   // "varnmain"
  std::string_view usage;  // the usage line, without "usage: " and the line end
  std::string_view help;   // what --help prints after the usage line
};

// "varnmain 1.1.0"
std::string_view programVersion();

// The status to exit with when the command line is answered here (0 for --help and
// --version, 2 for anything else), or nothing when the program is to run. Programs with
// options of their own pass acceptsOthers and refuse what they do not know themselves.
std::optional<int> answerStandardOptions(int argc, char** argv, const ProgramUsage& usage,
                                         bool acceptsOthers = false);

// The usage line on standard error; returns 2, the status for a bad command line.
int refuseCommandLine(const ProgramUsage& usage, std::string_view why = {});

}  // namespace platform
