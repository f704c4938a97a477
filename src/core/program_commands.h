#pragma once
// What core/ runs without naming it: the commands of the layers above, which the
// program's top level gives the program context when it builds it.

#include "core/claimed_keys.h"

namespace core {

struct ProgramCommands {
  KeyCommands keys;
};

}  // namespace core
