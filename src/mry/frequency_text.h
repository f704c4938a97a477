#pragma once
// A memory's frequency travels in two texts here: the nine-character form of the memory
// file and the screen (" 7.050.00", 10 Hz steps) and the megahertz of a channel list
// ("7.050000"). Both are turned into whole hertz, so nothing is rounded on the way.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace mry {

// The hertz of a nine-character frequency text: megahertz in two characters (a leading
// blank for a zero), ".", three digits of kilohertz, ".", two digits of hundreds and tens.
// Nothing when the text is not in that form; a text of blanks is 0 Hz.
std::optional<std::int64_t> hertzOfDisplayText(std::string_view display);
// The nine-character text of hertz below 100 MHz; the units of hertz are dropped.
std::string displayTextOf(std::int64_t hertz);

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
