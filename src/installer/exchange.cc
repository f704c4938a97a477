#include "installer/exchange.h"

namespace installer {

void sendCommand(platform::Events& events, std::string_view command) {
  events.writeSerial(command);
}

Exchanged exchange(platform::Events& events, std::string_view command, std::size_t length) {
  platform::Machine& machine = events.machine();
  Exchanged result;
  sendCommand(events, command);
  // One-shot: the handler disarms the timer as it fires. Counted from when the command is
  // out.
  events.armTimer(kReplyTimeOut + machine.serialSendingFor(), [&] {
    events.stopTimer();
    result.timedOut = true;
  });
  // Characters already waiting (a status sent before "ai0;" took effect) are taken as
  // they are; only a short buffer is waited on, and then for the exact count.
  if (machine.serialWaiting() < length)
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
