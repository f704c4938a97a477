#include "installer/exchange.h"

namespace installer {

void sendCommand(platform::Events& events, std::string_view command) {
  events.machine().serialWrite(command);
}

Exchanged exchange(platform::Events& events, std::string_view command, std::size_t length) {
  platform::Machine& machine = events.machine();
  Exchanged result;
  sendCommand(events, command);
  // One-shot: the handler disarms the timer as it fires.
  events.armTimer(kReplyTimeOut, [&] {
    events.stopTimer();
    result.timedOut = true;
  });
  events.waitUntil([&] { return result.timedOut || machine.serialWaiting() == length; });
  if (result.timedOut) {
    result.reply = machine.serialRead(machine.serialWaiting());
    for (int i = 0; i < 3; ++i) machine.beep();
  } else {
    events.stopTimer();
    result.reply = machine.serialRead(length);
  }
  return result;
}

}  // namespace installer
