#pragma once
// What an answer to a source question names: VFO A or B, a channel of the current set,
// a channel of the reserve set ("5R"), or a menu letter. A channel is always carried as
// the two digits of its value, so a three-character answer ("005", or "M5" on channel
// 00) never reaches a command as three digits.

#include <string>
#include <string_view>

#include "core/program_context.h"

namespace commands {

struct SourceAnswer {
  enum Kind { None, Letter, Vfo, Channel };
  Kind kind = None;
  char letter = '\0';  // Letter: the menu letter; Vfo: "A" or "B"
  int vfo = 0;         // Vfo: 0 A, 1 B
  int channel = 0;     // Channel: 0 to 39
  bool reserve = false;
  std::string digits;  // Channel: "00" to "39"
  std::string text;    // the answer as the field editor returned it
};

SourceAnswer parseSourceAnswer(std::string_view answer);

// The source the radio works from by the last status: 0 VFO A, 1 VFO B, 2 memory channel.
int sourceInUse(const core::ProgramContext& ctx);
// "fn" + digit + ";"
std::string useSourceCommand(int source);

}  // namespace commands
