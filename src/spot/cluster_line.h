#pragma once
// Reading one line of a DX cluster. The cluster programs in use (DX Spider, AR-Cluster,
// CC Cluster) all send a spot as "DX de SPOTTER: FREQ DXCALL COMMENT HHMMZ", the
// frequency in kHz, with columns that differ a little between them and an optional
// locator after the time. Anything else (announcements, WWV, talk, prompts) is no spot,
// and a line that only starts like one but breaks the form is no spot either.

#include <optional>
#include <string_view>

#include "spot/spot.h"

namespace spot {

std::optional<Spot> parseSpotLine(std::string_view line);

}  // namespace spot
