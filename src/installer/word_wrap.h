#pragma once
// The installer's questions are one long text each, cut into screen lines before a space.
// The cut is the installer's own rule (lines of up to 76 characters from column 4), kept
// apart so that its exact break points can be checked without a screen.

#include <string>
#include <string_view>
#include <vector>

namespace installer {

inline constexpr long kWrapWidth = 76;

// The lines of text in order. A line ends before a space; one space of a double space
// may stay at the end of a line or begin the next. A word too long for a line is cut
// hard at the width rather than looping for ever.
std::vector<std::string> wrapLines(std::string_view text);

}  // namespace installer
