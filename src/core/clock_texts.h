#pragma once
// The clock and date as the status panel prints them.

#include <string>

#include "platform/time.h"

namespace core {

std::string timeText(const platform::LocalTime& t);  // hh:mm:ss, 24-hour
std::string dateText(const platform::LocalTime& t);  // mm-dd-yy

}  // namespace core
