#pragma once
// The one serial link to the radio: opening the port, sending a command, and asking,
// which sends a command and waits for a reply of known length under a three-second
// time-out. A silent radio ends in the communication-failure box; the operator's choice
// there travels back as restartRequested.

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/events.h"
#include "platform/machine.h"
#include "radio/radio_identity.h"
#include "radio/status_message.h"

namespace radio {

// What the link cannot do itself, given by whoever builds it: the one-second clock
// refresh (re-armed after replies while scanning), the drawing of the failure box, what
// Esc in the box does (ends the program), and the normal colours again after the
// operator chose to restart. Every one is required.
struct LinkHooks {
  std::function<void()> clockRefresh;
  std::function<void()> showFailureBox;
  std::function<void()> endAfterFailure;
  std::function<void()> selectNormalColours;
};

struct RadioLink {
  // Throws std::invalid_argument when a hook is missing.
  RadioLink(platform::Machine& m, platform::Events& e, LinkHooks h);

  platform::Machine& machine;
  platform::Events& events;

  bool restartRequested = false;         // set by the failure box, cleared only by the start-up
  RadioIdentity identity = kPlainRadio;  // decided by the start-up's "id;"
  bool scanActive = false;               // a scan runs: the clock refresh is re-armed after replies
  char portDigit = '1';

  // A status message that arrived in front of a reply; the next serial service point
  // takes it instead of reading the line.
  std::string keptStatus;
  // What has been taken from the machine's receive buffer and not yet read.
  std::string inboxText;

  // Drops whatever the radio has sent and nobody has read, kept statuses included.
  void discardInput();

  const LinkHooks hooks;
};

inline constexpr platform::Micros kReplyTimeOut = std::chrono::seconds(3);
// After a command that expects a reply, and after "ai1;": 2000 passes, 10 ms.
inline constexpr platform::Micros kShortPause =
    platform::loopPasses((platform::kLoopsPerSecond + 50) / 100);

// The exit sequence: auto-information off, receive, and the last command.
inline constexpr std::string_view kClosingCommands[] = {"ai0;", "rx;", "lo;"};

// Refuses a port digit other than 1 or 2, opening nothing.
platform::Status openRadioPort(RadioLink& link);
// Writes the command: no pause, no reply; a full output buffer holds it (keys served).
// After "TX;" the machine holds the closing commands for a crash, until "RX;" or "rx;".
void send(RadioLink& link, std::string_view command);
// The pause after a command that expects a reply, and after "ai1;": about 10 ms.
void shortPause(RadioLink& link);
// Sends the command, pauses, and waits for a reply of replyLength characters, which it
// returns. nullopt when this exchange ended in the failure box and the operator asked
// for a restart (restartRequested is then set). A lower-case memory read ("mr00" nn) goes
// out in the banked form when the radio uses it.
std::optional<std::string> ask(RadioLink& link, std::string_view command, int replyLength);
// The failure box and the operator's choice there, as when a reply does not come in
// time: Esc ends the program, any other key sets restartRequested. For a reply that came
// but cannot be used.
void communicationFailure(RadioLink& link);
// Whether the serial service point has a status to handle: characters on the line or a
// status kept while a reply was awaited.
bool statusWaiting(RadioLink& link);
// The status handler's read: the newest complete status waiting, realigned at "IF".
// nullopt when only noise was waiting, or when a status begun never finished and the
// failure box asked for a restart.
std::optional<std::string> receiveStatus(RadioLink& link);

}  // namespace radio
