#pragma once
// The screen of varnspot, the terminal's whole size (at least 80 x 25): the connection on
// the top row, the column heads, the list with the cursor's line in reverse, the
// cluster's last other line, the radio's last answer, the filter or the search being
// typed, and the keys on the bottom row as varnmain names its own. A larger terminal
// gives the list more rows and the comments more columns.

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "platform/full_screen.h"
#include "spot/spot_list.h"

namespace spot {

inline constexpr std::size_t kListTop = 3;  // the row of the first spot
// The rows under the list: a blank one, the cluster's line, the radio's, the filter's
// and the keys'.
inline constexpr std::size_t kRowsBelowList = 5;

// How many spots a screen of this many rows shows at once.
inline std::size_t listRows(int screenRows) {
  return static_cast<std::size_t>(screenRows) - (kListTop - 1) - kRowsBelowList;
}

struct SpotScreen {
  const std::string& status;
  const Filter& filter;
  const std::optional<std::string>& search;
  const std::string& clusterLine;
  const std::string& radioLine;
  std::size_t top;
  std::size_t cursor;
};

// "20 m, CW only, calls with JA1": what the filter shows.
std::string filterWords(const Filter& filter);

void drawSpotScreen(platform::FullScreen& cells, const SpotScreen& screen, const SpotList& spots,
                    const std::vector<std::size_t>& shown);

}  // namespace spot
