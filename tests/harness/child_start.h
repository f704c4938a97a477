#pragma once
// A child of a test that cannot become the program it was to run says so: which step
// failed and why, on its standard error, so that the test's report shows more than a
// blank screen or an empty output.

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

namespace harness {

// Ends the child with status after saying that step failed (errno says why).
[[noreturn]] inline void childFails(const std::string& step, int status) {
  std::string line =
      "the program could not be started: " + step + ": " + std::strerror(errno) + "\r\n";
  if (write(STDERR_FILENO, line.data(), line.size()) < 0) _exit(status);
  _exit(status);
}

}  // namespace harness
