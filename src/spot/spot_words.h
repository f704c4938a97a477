#pragma once
// A spot in words: the row of the list and the line that is said.

#include <cstdint>
#include <string>

#include "spot/spot_list.h"

namespace spot {

std::string kilohertzText(std::int64_t hertz);   // "14025.0"
std::string megahertzWords(std::int64_t hertz);  // "14.025", "7.0035"
// "JA1XYZ, 14.025 CW, spotted by W1AW"
std::string spokenSpot(const Entry& e);
// The row of the list, exactly width characters.
std::string spotRow(const Entry& e, std::size_t width);
std::string columnHeads();

}  // namespace spot
