// The network protocol: any bytes from a client, in any chunks, against any radio state.
// Nothing crashes, a client's buffer stays bounded, every reply ends its lines, every
// "RPRT" code is one of the protocol's, and every set asks for something the radio can do.

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <cstdlib>
#include <string>

#include "radio/radio_identity.h"
#include "share/client_connection.h"
#include "share/protocol.h"
#include "support/fuzz_check.h"

namespace {

using fuzz::escaped;
using fuzz::require;

// Draws the fields in a fixed order, so adding, dropping or moving a draw changes what saved
// inputs decode to. Once the input is used up, each range gives its lowest value, so a short input
// still makes a full state.
share::RadioState stateOf(FuzzedDataProvider& in) {
  share::RadioState s;
  // Up to eleven digits, far outside the 30'000 to 29'999'999 Hz that a set may ask for: the state
  // can hold a frequency that no client could have set.
  s.vfoA = in.ConsumeIntegralInRange<std::int64_t>(0, 99'999'999'999);
  s.vfoB = in.ConsumeIntegralInRange<std::int64_t>(0, 99'999'999'999);
  s.modeA = in.ConsumeIntegralInRange(0, 9);
  s.modeB = in.ConsumeIntegralInRange(0, 9);
  s.source = in.PickValueInArray({share::Source::VfoA, share::Source::VfoB, share::Source::Memory});
  s.memoryFrequency = in.ConsumeIntegralInRange<std::int64_t>(0, 99'999'999'999);
  s.memoryMode = in.ConsumeIntegralInRange(0, 9);
  s.memoryChannel = in.ConsumeIntegralInRange(0, 39);
  s.split = in.ConsumeBool();
  s.rit = in.ConsumeBool();
  s.xit = in.ConsumeBool();
  s.transmitting = in.ConsumeBool();
  s.offsetLimit = radio::identityOf(in.ConsumeBool() ? "ID003;" : "ID004;").offsetLimitHz;
  // The limit has to be chosen first, since it gives this draw its range.
  s.offset = in.ConsumeIntegralInRange(-s.offsetLimit, s.offsetLimit);
  s.keyboardTransmit = in.ConsumeBool();
  return s;
}

// Each "RPRT n" in a reply carries one of the protocol's codes.
void requireCodes(const std::string& reply, const std::string& line) {
  // The search resumes five characters on, past the "RPRT " just found: in "RPRT 0\nRPRT -1\n" the
  // hits are at 0 and 7, and atoi stops at each line end.
  for (std::size_t at = reply.find("RPRT "); at != std::string::npos;
       at = reply.find("RPRT ", at + 5)) {
    int code = std::atoi(reply.c_str() + at + 5);
    bool known = code == share::kOk || code == share::kInvalid || code == share::kNotImplemented ||
                 code == share::kRejected || code == share::kUnavailable;
    require(known, "a reply's code is one of the protocol's",
            [&] { return escaped(line) + " -> " + escaped(reply); });
  }
}

// Needs the same state the answer was made from, since the offset and transmit rules depend on it.
// Range ends are allowed: 29'999'999 Hz passes, 30'000'000 ends the run.
void requireSetInReach(const share::SetRequest& set, const share::RadioState& state,
                       const std::string& line) {
  auto detail = [&] { return escaped(line); };
  using Kind = share::SetRequest::Kind;
  switch (set.kind) {
    case Kind::Frequency:
      require(set.hertz >= 30'000 && set.hertz <= 29'999'999,
              "a frequency set is one the Freq command takes", detail);
      break;
    case Kind::Mode:
      require(set.mode >= 1 && set.mode <= 6, "a mode set is one of the six modes", detail);
      break;
    case Kind::Channel:
      require(set.channel >= 0 && set.channel <= 39, "a channel set is 0 to 39", detail);
      break;
    case Kind::Rit:
    case Kind::Xit:
      require(std::llabs(set.hertz) <= state.offsetLimit,
              "an offset set is within the radio's limit", detail);
      break;
    case Kind::Transmit:
      // Turning transmit off passes in any state; only turning it on needs the permission.
      require(!set.on || state.keyboardTransmit, "transmit only where the keyboard may", detail);
      break;
    default: break;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider in(data, size);
  share::RadioState state = stateOf(in);
  share::ClientConnection client;
  bool open = true;
  while (open && in.remaining_bytes() > 0) {
    // Takes at least one byte while any remain, which is what ends the loop. A chunk may hold
    // several lines or a piece of one, so the client has to join and split them.
    std::string bytes = in.ConsumeRandomLengthString(2048);
    open = client.take(bytes);
    while (auto line = client.nextLine()) {
      require(line->size() <= share::ClientConnection::kLineLimit,
              "a request line keeps to its limit");
      require(line->find('\n') == std::string::npos, "a request line holds no line end");
      share::Answer answer = share::answerRequest(*line, state);
      // Nothing carries the set out here: the reply is the one for success, and the state stays as
      // drawn for the whole run.
      std::string reply = answer.set ? share::setReply(answer, share::kOk) : answer.text;
      require(reply.empty() || reply.back() == '\n', "a reply ends its last line",
              [&] { return escaped(*line) + " -> " + escaped(reply); });
      requireCodes(reply, *line);
      if (answer.set) requireSetInReach(*answer.set, state, *line);
      // Stops further chunks only; lines the client already holds are still answered and checked.
      if (answer.close) open = false;
    }
  }
  return 0;
}
