#pragma once
// Hamlib's network rig-control protocol (what clients select as "Hamlib NET rigctl"),
// as a pure function: one request line in, given a snapshot of the radio, the reply out
// at once for a read, or the set to run and the text its reply begins with. We answer
// as a server in VFO mode does (every command may name its VFO), so that a client never
// makes the radio switch VFOs to read one.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "share/radio_state.h"

namespace share {

// Hamlib's return codes, as sent in "RPRT n".
enum Rprt : int {
  kOk = 0,
  kInvalid = -1,         // malformed request or value out of range
  kNotImplemented = -4,  // unknown command
  kTimedOut = -5,        // the radio did not answer
  kRejected = -9,        // transmit not allowed
  kUnavailable = -11,    // nothing the function keys can do
};

// A set that changes the radio, run later as the function keys would do it.
struct SetRequest {
  enum class Kind { Frequency, Mode, Source, Transmit, Split, Rit, Xit, Channel };
  Kind kind;
  Source target = Source::VfoA;  // Frequency, Mode: the source it changes; Source: the one to use
  std::int64_t hertz = 0;        // Frequency; Rit, Xit: the offset
  int mode = 0;                  // Mode: the radio's mode digit 1 to 6
  bool on = false;               // Transmit, Split
  int channel = 0;               // Channel
};

struct Answer {
  // The whole reply for a read or a refusal; for a set, what comes before its "RPRT n".
  std::string text;
  std::optional<SetRequest> set;
  bool close = false;  // the client said goodbye
};

Answer answerRequest(std::string_view line, const RadioState& state);

// The radio as it will be once the set has run: what reads answer before its status
// comes back.
void applySet(RadioState& state, const SetRequest& set);

// The reply to a set once it has run (or been refused): its prefix and "RPRT code".
std::string setReply(const Answer& answer, int code);

}  // namespace share
