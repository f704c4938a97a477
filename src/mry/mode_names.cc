/*
 * Translates between the mode names of channel lists and the three-character mode fields of memory
 * records, both ways through one table searched from the top, so the order of kModes decides which
 * list name a field gets back.
 */
#include "mry/mode_names.h"

#include <array>
#include <cctype>

namespace mry {

namespace {

struct ModeName {
  std::string_view list;
  std::string_view record;
};

// The radio's own modes first: the first entry of a record mode is its list name.
constexpr std::array<ModeName, 10> kModes{{
    {"LSB", "LSB"},
    {"USB", "USB"},
    {"CW", "CW "},
    {"FM", "FM "},
    {"AM", "AM "},
    {"FSK", "FSK"},
    {"RTTY", "FSK"},
    {"CWR", "CW "},
    {"NFM", "FM "},
    {"NAM", "AM "},
}};

// Drops inner blanks as well as outer ones, so "C W" would become "CW"; recordModeOfListMode
// therefore runs blankOnlyAround first.
std::string upperTrimmed(std::string_view s) {
  std::string out;
  for (char c : s) {
    if (c != ' ' && c != '\t')
      out += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  }
  return out;
}

bool blankOnlyAround(std::string_view s) {
  std::size_t first = s.find_first_not_of(" \t");
  // An empty or all-blank name passes here, becomes an empty string and then matches no table
  // entry.
  if (first == std::string_view::npos) return true;
  std::size_t last = s.find_last_not_of(" \t");
  return s.substr(first, last - first + 1).find_first_of(" \t") == std::string_view::npos;
}

}  // namespace

std::optional<std::string> recordModeOfListMode(std::string_view listMode) {
  if (!blankOnlyAround(listMode)) return std::nullopt;
  std::string name = upperTrimmed(listMode);
  for (const ModeName& mode : kModes) {
    if (mode.list == name) return std::string(mode.record);
  }
  return std::nullopt;
}

std::optional<std::string> listModeOfRecordMode(std::string_view recordMode) {
  std::string field(recordMode);
  // "CW" is padded to "CW " so that it equals the table's entry.
  field.resize(3, ' ');
  for (const ModeName& mode : kModes) {
    if (mode.record == field) return std::string(mode.list);
  }
  return std::nullopt;
}

std::string listModeNames() {
  std::string names;
  for (const ModeName& mode : kModes) {
    if (!names.empty()) names += ", ";
    names += mode.list;
  }
  return names;
}

}  // namespace mry
