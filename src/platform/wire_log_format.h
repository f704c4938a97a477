#pragma once
// The one form of a wire log, written by ts940sim and by the programs alike so that two
// logs of one session can be laid side by side: one text line per chunk of bytes, with
// its time (seconds since start), its direction ("in" to the radio, "out" from it) and
// the bytes, printable ASCII as it stands and everything else (and the backslash) escaped.

#include <string>
#include <string_view>

#include "platform/time.h"

namespace platform {

std::string escapeBytes(std::string_view bytes);
// "   1.234567 out FA00014250000;"
std::string wireLogLine(Micros at, std::string_view direction, std::string_view bytes);

}  // namespace platform
