#pragma once
// What the program says in words for a speech synthesiser or a braille line: the
// quantities as a person reads them aloud, not as the screen lays them out.

#include <cstdint>
#include <string>
#include <string_view>

namespace core {

// "14.250 MHz": three decimals, more only when the lower digits are not zero
// ("14.2501 MHz", "7.05012 MHz").
std::string spokenFrequency(std::int64_t hertz);
// "plus 1.20 kHz", "minus 0.05 kHz", "0.00 kHz".
std::string spokenOffset(std::int64_t hertz);
// A question's choices as a list: "LSB, USB, CW, or Q".
std::string spokenChoices(const std::string* words, std::size_t count);
// Screen text made fit for speech: box and bar characters dropped, runs of blanks made one,
// blanks trimmed.
std::string plainWords(std::string_view screenText);

}  // namespace core
