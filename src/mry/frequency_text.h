#pragma once
// A memory's frequency in a channel list: megahertz ("7.050000") turned into whole hertz
// and back, so nothing is rounded on the way. The nine-character form of the memory file
// (" 7.050.00") is files/frequency_forms'.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace mry {

// Megahertz with six decimals, as channel lists write it: 7050000 is "7.050000".
std::string megahertzText(std::int64_t hertz);

enum class FrequencyReading { ok, unreadable, finerThanHertz };
struct ParsedFrequency {
  FrequencyReading reading = FrequencyReading::unreadable;
  std::int64_t hertz = 0;
};
// A frequency as a channel list or a spreadsheet writes it: megahertz ("7.05", "7.050000",
// "7.05 MHz") or kilohertz ("7050 kHz"), blanks around it allowed; an empty text is 0.
// Digits below one hertz must be zeros. Values too large to hold read as unreadable.
ParsedFrequency parseListFrequency(std::string_view text);

}  // namespace mry
