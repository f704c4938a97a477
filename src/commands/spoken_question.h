#pragma once
// A question as it is said to an operator who cannot see the pop-up: the prompt and the
// answers it takes, in words ("Mode? LSB, USB, CW, FM, AM, or FSK").

#include <string>

#include "commands/menu.h"

namespace commands {

std::string spokenQuestion(const MenuRequest& request);

}  // namespace commands
