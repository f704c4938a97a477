/*
 * Reads the shown page through screenRow, on which the trimmed line, the whole text and the search
 * are built. ScreenRecorder takes that whole text at each wait and keeps it when it has changed.
 */
#include "harness/installer_screen.h"

#include "text/basic_text.h"

namespace harness {

std::string screenRow(platform::SimulatedMachine& machine, int row) {
  platform::Video& video = machine.video();
  return video.rowText(video.shownPage(), row);
}

std::string screenLine(platform::SimulatedMachine& machine, int row) {
  return text::trimRight(screenRow(machine, row));
}

std::string screenText(platform::SimulatedMachine& machine) {
  std::string all;
  for (int row = 1; row <= platform::kRows; ++row) all += screenLine(machine, row) + "\n";
  return all;
}

// Searches untrimmed rows one at a time, so trailing blanks in needle count and text running over
// two rows is not found.
int findRow(platform::SimulatedMachine& machine, std::string_view needle) {
  for (int row = 1; row <= platform::kRows; ++row)
    if (screenRow(machine, row).find(needle) != std::string::npos) return row;
  return 0;
}

ScreenRecorder::ScreenRecorder(platform::SimulatedMachine& machine, std::function<void()> also) {
  // The hook holds this, so the recorder must stay in place for as long as the machine can wait.
  machine.setWaitHook([this, &machine, also = std::move(also)] {
    std::string page = screenText(machine);
    // Only the last kept page is compared: A, A, B, A leaves A, B, A.
    if (pages_.empty() || pages_.back() != page) pages_.push_back(std::move(page));
    if (also) also();
  });
}

std::string ScreenRecorder::pageWith(std::string_view needle) const {
  for (const std::string& page : pages_)
    if (page.find(needle) != std::string::npos) return page;
  return {};
}

}  // namespace harness
