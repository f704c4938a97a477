#pragma once
// The 40 channels of a memory file as text, one a line, in the forms the control program
// shows: "03 .  7.030.00 CW" (number, lockout mark, frequency, mode), "18    empty".

#include <string>

#include "files/memory_record.h"

namespace mry {

std::string memoryListing(const files::MemoryRecords& records);

}  // namespace mry
