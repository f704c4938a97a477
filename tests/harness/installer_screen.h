#pragma once
// Reading the simulated machine's shown page as text, and keeping what it showed at each
// wait, so a test can look back at a page that the program has since replaced.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/simulated/simulated_machine.h"

namespace harness {

// Row 1..25 of the shown page: its 80 CP437 bytes.
std::string screenRow(platform::SimulatedMachine& machine, int row);
// Row with trailing blanks removed.
std::string screenLine(platform::SimulatedMachine& machine, int row);
// All 25 rows, trailing blanks removed, one a line.
std::string screenText(platform::SimulatedMachine& machine);
// The first row (1..25) holding needle, or 0.
int findRow(platform::SimulatedMachine& machine, std::string_view needle);

// Installs itself as the machine's wait hook and keeps every distinct page shown at a
// wait (as from screenText).
class ScreenRecorder {
 public:
  // also runs after each look, for a test that acts at waits too.
  explicit ScreenRecorder(platform::SimulatedMachine& machine, std::function<void()> also = {});
  const std::vector<std::string>& pages() const { return pages_; }
  // The first kept page holding needle, or "".
  std::string pageWith(std::string_view needle) const;
  bool everShown(std::string_view needle) const { return !pageWith(needle).empty(); }

 private:
  std::vector<std::string> pages_;
};

}  // namespace harness
