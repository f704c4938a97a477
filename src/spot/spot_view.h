#pragma once
// The screen of varnspot on the 80 x 25 page: the connection on the top row, the column
// heads, the list with the cursor's line in reverse, the cluster's last other line, the
// radio's last answer, the filter or the search being typed, and the keys on the bottom
// row as varnmain names its own.

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "platform/video.h"
#include "spot/spot_list.h"

namespace spot {

inline constexpr std::size_t kListTop = 3;  // the row of the first spot
inline constexpr std::size_t kListRows = 18;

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

void drawSpotScreen(platform::Video& video, const SpotScreen& screen, const SpotList& spots,
                    const std::vector<std::size_t>& shown);

}  // namespace spot
