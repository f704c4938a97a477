#pragma once
// Replies, entries and source lines are patched in place at fixed character positions.

#include <string>
#include <string_view>

namespace commands {

// Characters position .. position + part length - 1 (from 1) of s become part; s grows
// with blanks when it is too short.
inline void putText(std::string& s, long position, std::string_view part) {
  std::size_t at = static_cast<std::size_t>(position > 1 ? position - 1 : 0);
  if (s.size() < at + part.size()) s.resize(at + part.size(), ' ');
  s.replace(at, part.size(), part);
}

}  // namespace commands
