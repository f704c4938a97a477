#pragma once
// What core/ runs without naming it: the commands of the layers above, which the
// program's top level gives the program context when it builds it.

#include "core/claimed_keys.h"
#include "share/protocol.h"

namespace core {

struct ProgramCommands {
  KeyCommands keys;
  // A client's set, run as the function keys do it; the code the client gets.
  int (*runSharedSet)(ProgramContext& ctx, const share::SetRequest& set);
  // Ends the running scan as its abort does: a client's set retunes the radio.
  void (*abortScan)(ProgramContext& ctx);
};

}  // namespace core
