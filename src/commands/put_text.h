#pragma once
// Replies, entries and source lines are patched in place at fixed character positions.

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>

namespace commands {

// Characters position .. position + part length - 1 (from 1) of s become part; s grows
// with blanks when it is too short.
inline void putText(std::string& s, long position, std::string_view part) {
  std::size_t at = static_cast<std::size_t>(position > 1 ? position - 1 : 0);
  if (s.size() < at + part.size()) s.resize(at + part.size(), ' ');
  // As many characters in as out: copied over, without replace's handling of a part
  // inside s, which the Release build's -Wrestrict takes for an overlapping copy.
  std::copy(part.begin(), part.end(), s.begin() + static_cast<std::ptrdiff_t>(at));
}

}  // namespace commands
