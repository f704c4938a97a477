#pragma once
// The transceiver reports a mode as one digit; the screen and the memory files show it as
// a three-character name. Both directions go through the one table text.

#include <string>
#include <string_view>

namespace files {

inline constexpr std::string_view kModeTable = "   LSBUSBCW FM AM FSK";

// Digit 0 to 6 to its name ("   ", "LSB", ..., "FSK"). Any other digit has no entry and
// gives three spaces, so an entry built from a garbled reply keeps its width.
std::string modeNameOf(int digit);

// The digit, as one character, of the table entry that begins with name ("CW " and "CW"
// both give "3"). A name that begins no entry gives "0", the empty mode, as the mode
// reports for a channel that holds nothing.
std::string modeDigitOf(std::string_view name);

// The digit whose name modeNameOf shows: digit itself when the table names it, otherwise 0,
// the empty mode, which shows as blanks too.
int namedModeDigit(int digit);

}  // namespace files
