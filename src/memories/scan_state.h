#pragma once
// What one Scan command knows while it runs: the twelve scan definitions as read from
// "scanmems.def", and the state of the scan in progress, which the pause dialogue (run
// from Esc in the middle of a dwell) changes under the scan's feet.

#include <array>
#include <optional>
#include <string>

#include "files/scan_record.h"
#include "platform/time.h"

namespace memories {

inline constexpr int kHighestChannel = 39;

struct ScanState {
  files::ScanRecords table;

  char choice = 'G';  // 'G' groups, 'R' ranges, 'B' both
  bool stopRequested = false;
  bool abortRequested = false;
  // The table the panel shows; none when the menu was drawn last.
  std::optional<files::ScanKind> kindShown;
  // Whether this scan has said each kind's table: a Both scan draws them again at every
  // entry, and once is what a listener needs.
  std::array<bool, 2> tableSaid{};
  files::ScanKind lastKind = files::ScanKind::group;
  int lastGroupChannel = -1;
  std::string lastRangeText;  // display form of the frequency the last range step sent
  // Whether this pass has given Esc a chance (a dwell or a range step); a pass that has
  // not could never be left.
  bool escapable = false;
  // How long the last pause dialogue kept the operator: a dwell stands still meanwhile.
  platform::Micros pausedFor{0};

  files::ScanRecord& entry(files::ScanKind kind, int n) {
    return table[files::scanIndex(kind, static_cast<std::size_t>(n))];
  }
};

}  // namespace memories
