#pragma once
// The installer program: the title page, the choice of what to do, the feature questions
// with their summary (perform, redo or abort), the configuration and default scan files,
// and the reading of the transceiver's memories. Everything goes through the machine, so
// the tests run the whole program on the simulated one.

#include <array>
#include <string>

#include "platform/machine.h"

namespace installer {

// The feature answers, as they are stored (defaults substituted).
struct FeatureAnswers {
  std::string port = "1";
  std::string memoryFile = "DEFAULT";
  std::string shell = std::string(8, ' ');
  std::string colourMonitor = "1";
  int scheme = 1;  // 1 to 6
  std::string highlight = "1";
  std::string lockout = "1";
};

// The seven values of the summary page, in its order.
std::array<std::string, 7> summaryValues(const FeatureAnswers& answers);

// Runs the installer to its end; returns the process's exit status. The caller ends the
// process.
int runInstaller(platform::Machine& machine);

}  // namespace installer
