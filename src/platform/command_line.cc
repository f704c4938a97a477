/*
 * Answers the options common to several programs and words their refusals, using the name and
 * texts in a ProgramUsage. Nothing here ends the program: a number returned is the exit status to
 * end with, and no value from answerStandardOptions means to carry on.
 */
#include "platform/command_line.h"

#include <cstdio>
#include <string>

#ifndef VARNEL_VERSION
#define VARNEL_VERSION "0"
#endif

namespace platform {
namespace {

// Writes by length, since a string_view need not end in a zero character.
void put(std::FILE* to, std::string_view text) { std::fwrite(text.data(), 1, text.size(), to); }

}  // namespace

std::string_view programVersion() { return VARNEL_VERSION; }

int refuseCommandLine(const ProgramUsage& usage, std::string_view why) {
  if (!why.empty()) {
    put(stderr, usage.name);
    put(stderr, ": ");
    put(stderr, why);
    put(stderr, "\n");
  }
  put(stderr, "usage: ");
  put(stderr, usage.usage);
  put(stderr, "\nTry '");
  put(stderr, usage.name);
  put(stderr, " --help' for more information.\n");
  return 2;
}

std::optional<int> answerStandardOptions(int argc, char** argv, const ProgramUsage& usage,
                                         bool acceptsOthers) {
  // The whole line is searched before an argument is refused, so "--bad --help" still prints the
  // help.
  for (int i = 1; i < argc; ++i) {
    std::string_view word = argv[i];
    if (word == "--help" || word == "-h") {
      put(stdout, "usage: ");
      put(stdout, usage.usage);
      put(stdout, "\n");
      put(stdout, usage.help);
      // Flushing here turns a failed write into status 1.
      return std::fflush(stdout) == 0 ? 0 : 1;
    }
    if (word == "--version") {
      put(stdout, usage.name);
      put(stdout, " ");
      put(stdout, programVersion());
      put(stdout, "\n");
      return std::fflush(stdout) == 0 ? 0 : 1;
    }
  }
  // Only the first argument is named in the refusal.
  if (argc > 1 && !acceptsOthers) {
    std::string why = std::string(argv[1]).starts_with("-")
                          ? "unknown option " + std::string(argv[1])
                          : "unexpected argument " + std::string(argv[1]);
    return refuseCommandLine(usage, why);
  }
  return std::nullopt;
}

}  // namespace platform
