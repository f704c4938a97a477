#include "harness/terminal_start.h"

namespace harness {

using namespace std::chrono_literals;

::testing::AssertionResult startToStatus(Varnmain& vm, const std::string& status) {
  // The link, the identification and the first replies come before the pause line.
  if (!vm.waitFor(kPauseLine, 20s))
    return ::testing::AssertionFailure() << "no \"" << kPauseLine << "\"\n" << vm.dump();
  vm.type(" ");
  if (!vm.waitFor(status))
    return ::testing::AssertionFailure() << "past the pause, no \"" << status << "\"\n"
                                         << vm.dump();
  return ::testing::AssertionSuccess();
}

}  // namespace harness
