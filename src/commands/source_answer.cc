/*
 * Sorts an answer text into a VFO, a menu letter or a channel, and builds the command that selects
 * a source.
 */
#include "commands/source_answer.h"

#include <algorithm>

#include "radio/memory_channel.h"
#include "text/basic_text.h"

namespace commands {

SourceAnswer parseSourceAnswer(std::string_view answer) {
  SourceAnswer a;
  a.text = std::string(answer);
  if (answer.empty()) return a;
  if (answer.size() == 1 && answer[0] >= 'A' && answer[0] <= 'Z' && answer[0] != 'R') {
    a.letter = answer[0];
    if (a.letter == 'A' || a.letter == 'B') {
      a.kind = SourceAnswer::Vfo;
      a.vfo = a.letter - 'A';
    } else {
      a.kind = SourceAnswer::Letter;
    }
    return a;
  }
  a.kind = SourceAnswer::Channel;
  // The digits come from the clamped value, not from the typed text: "45" becomes 39, and "005"
  // becomes 5 and then "05".
  a.channel = std::clamp(static_cast<int>(text::decimalValue(answer)), 0, 39);
  a.reserve = answer.back() == 'R';
  a.digits = radio::channelDigits(a.channel);
  return a;
}

int sourceInUse(const core::ProgramContext& ctx) { return ctx.radioStatus.sourceIndex(); }

std::string useSourceCommand(int source) { return "fn" + std::to_string(source) + ";"; }

}  // namespace commands
