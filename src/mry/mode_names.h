#pragma once
// The radio's six modes under their memory-file names ("CW ") and under the names channel
// lists use ("CW"). A list may also name a mode by a variant the radio has no separate
// setting for (CHIRP's RTTY, CWR, NFM, NAM); those come in as the mode that receives them.

#include <optional>
#include <string>
#include <string_view>

namespace mry {

// "LSB", "USB", "CW ", "FM ", "AM " or "FSK" for a list's mode name, matched ignoring case
// and surrounding blanks; nothing for any other name.
std::optional<std::string> recordModeOfListMode(std::string_view listMode);
// The list name of a memory file's mode field ("CW " or "CW" gives "CW"); nothing for a
// blank or unknown field.
std::optional<std::string> listModeOfRecordMode(std::string_view recordMode);

// The names a list may use, for messages: "LSB, USB, CW, FM, AM, FSK, RTTY, CWR, NFM, NAM".
std::string listModeNames();

}  // namespace mry
