#pragma once
// The one serial link to the radio: opening the port, sending a command, and the
// exchange, which sends a command and waits for a reply of known length under a
// three-second time-out. A silent radio ends in the communication-failure box; the
// operator's choice there travels back as restartRequested.

#include <functional>
#include <string>
#include <string_view>

#include "platform/events.h"
#include "platform/machine.h"

namespace radio {

struct RadioLink {
  RadioLink(platform::Machine& m, platform::Events& e) : machine(m), events(e) {}

  platform::Machine& machine;
  platform::Events& events;

  // The exchange registers: callers set only what changes.
  std::string commandText;
  std::string replyText;
  int expectedReplyLength = 0;

  bool restartRequested = false;  // set by the failure box, cleared only by the start-up
  bool bankedChannels = false;    // the radio identified itself as "ID003;"
  bool scanActive = false;        // a scan runs: the clock refresh is re-armed after replies
  char portDigit = '1';
  std::int64_t loopsPerSecond = platform::kLoopsPerSecond;

  // A status message that arrived in front of a reply; the next serial service point
  // takes it instead of reading the line.
  std::string keptStatus;
  // What has been taken from the machine's receive buffer and not yet read.
  std::string inboxText;

  // Installed by the program: the one-second clock refresh (re-armed while scanning), the
  // drawing of the failure box, and what Esc in the box does (ends the program).
  std::function<void()> clockRefresh;
  std::function<void()> showFailureBox;
  std::function<void()> endAfterFailure;
  // Normal colours again after the operator chose to restart.
  std::function<void()> selectNormalColours;
};

inline constexpr int kStatusLength = 38;
inline constexpr platform::Micros kReplyTimeOut = std::chrono::seconds(3);

platform::Status openRadioPort(RadioLink& link);
void sendCommand(RadioLink& link, std::string_view command);
// The pause after a command that expects a reply, and after "ai1;": about 10 ms.
void shortPause(RadioLink& link);
// Sends commandText, pauses, and waits for expectedReplyLength characters into replyText.
void exchange(RadioLink& link);
// The waiting half of the exchange; the reply is known by the first two letters of
// commandText, or by replyPrefix.
void receiveReply(RadioLink& link);
void receiveReply(RadioLink& link, std::string_view replyPrefix);
// Whether the serial service point has a status to handle: characters on the line or a
// status kept while a reply was awaited.
bool statusWaiting(RadioLink& link);
// The status handler's read into replyText: the newest complete status waiting,
// realigned at "IF". False when only noise was waiting.
bool receiveStatus(RadioLink& link);

}  // namespace radio
