#pragma once
// The text forms a frequency travels in: eleven digits of hertz on the wire, nine
// characters (" 7.050.12") on the screen and in the memory files, and the six-character
// RIT/XIT offset (" 0.12K"). Replies are cut by position whatever they hold; a short one
// leaves blanks where its characters are missing, so every form keeps its width.

#include <string>
#include <string_view>

namespace radio {

// The display form cut from text at p: characters p, p+1 "." p+2..p+4 "." p+5, p+6, with
// a leading "0" shown as a space. p is 6 on a frequency reply, 10 on a memory reply and
// 4 on an eleven-digit wire form.
std::string formatFrequencyText(std::string_view text, long p);

// "000", megahertz, kilohertz, hundreds and tens, "0": eleven characters. A leading
// space counts as "0".
std::string displayToWireFrequency(std::string_view display);

// The display form of display plus the signed offset at status positions 19 to 23,
// whether RIT or XIT is on or not (the caller decides that).
std::string applyStatusOffset(std::string_view display, std::string_view statusText);

// The offset form of status positions 19 to 22: a space for "+" (or anything but "-"),
// the thousands digit, ".", the hundreds and tens digits, "K".
std::string offsetText(std::string_view statusText);

}  // namespace radio
