// ts940sim's radio: commands in any bytes and any chunks, front-panel lines of any words,
// and time passing. Nothing crashes, every message it sends is one of the radio's reply
// layouts (unless a panel line asked for garbage or a cut message), "if;" is answered with
// the status of the moment, and the state stays within what a TS-940S can hold.

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <string>

#include "sim/ts940.h"
#include "support/fuzz_check.h"
#include "support/line_layouts.h"
#include "text/basic_text.h"

namespace {

using fuzz::escaped;
using fuzz::require;

// Panel words the fuzzer builds lines from, beside bytes of its own.
const char* const kWords[] = {
    "dial", "turn",    "freq",   "mode",   "source", "channel", "split",       "rit",
    "xit",  "tx",      "offset", "silent", "cut",    "garbage", "hangup",      "a",
    "b",    "m",       "on",     "off",    "+",      "-",       "0",           "1",
    "6",    "39",      "40",     "-9990",  "9990",   "1280",    "99999999999", "-99999999999",
    "1000", "7050000", "30000",  "\\x3b"};

std::string firstWord(const std::string& line) {
  std::size_t from = line.find_first_not_of(" \t\r\n");
  if (from == std::string::npos) return {};
  return line.substr(from, line.find_first_of(" \t\r\n", from) - from);
}

// Splits what the radio sent into layouts; what does not fit is reported.
void requireLayouts(std::string_view sent, const std::string& context) {
  while (!sent.empty()) {
    auto length = fuzz::simReplyAt(sent);
    require(length.has_value(), "the radio sends only its reply layouts",
            [&] { return escaped(sent) + "\nafter: " + context; });
    sent.remove_prefix(*length);
  }
}

void requireState(const sim::RadioState& s) {
  require(s.source >= 0 && s.source <= 2, "the source is A, B or memory");
  require(s.channel >= 0 && s.channel < sim::kChannels, "the channel is 0 to 39");
  int limit = sim::offsetLimit(s.identity);
  require(s.offsetHz >= -limit && s.offsetHz <= limit && s.offsetHz % 10 == 0,
          "the offset is a multiple of 10 Hz within the radio's limit",
          [&] { return std::to_string(s.offsetHz); });
  for (int v : {s.vbt, s.slopeHigh, s.slopeLow})
    require(v >= 0 && v <= sim::kSettingMax, "settings run 00 to 31");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider in(data, size);
  sim::Identity identity =
      in.PickValueInArray({sim::Identity::id003, sim::Identity::id004, sim::Identity::id001});
  sim::Ts940 radio(identity);
  platform::Micros at{0};
  bool faultsAsked = false;  // garbage and cut messages are meant to break the layouts
  std::string context;
  for (int step = 0; step < 200 && in.remaining_bytes() > 0; ++step) {
    std::string sent;
    switch (in.ConsumeIntegralInRange<int>(0, 3)) {
      case 0: {
        std::string bytes = in.ConsumeRandomLengthString(64);
        context = "command bytes " + escaped(bytes);
        sent = radio.receive(bytes, at);
        break;
      }
      case 1: {
        std::string line;
        int words = in.ConsumeIntegralInRange<int>(1, 4);
        for (int w = 0; w < words; ++w) {
          if (in.ConsumeBool())
            line += in.PickValueInArray(kWords);
          else
            line += in.ConsumeRandomLengthString(12);
          line += ' ';
        }
        bool taken = radio.panel(line, at).empty();
        std::string first = text::upper(firstWord(line));
        if (taken && (first == "CUT" || first == "GARBAGE")) faultsAsked = true;
        context = "panel line " + escaped(line);
        break;
      }
      case 2: {
        at += platform::Micros(in.ConsumeIntegralInRange<std::int64_t>(0, 2'000'000));
        sent = radio.advance(at);
        context = "time " + std::to_string(at.count());
        break;
      }
      case 3: {
        // The ";" ends whatever command was still arriving.
        std::string reply = radio.receive(";if;", at);
        if (!radio.faults().silent && !radio.faults().hungUp && !faultsAsked) {
          std::string status = radio.statusMessage();
          require(
              reply.size() >= status.size() && reply.substr(reply.size() - status.size()) == status,
              "\"if;\" is answered with the status of the moment",
              [&] { return escaped(reply) + " but the status is " + escaped(status); });
        }
        sent = reply;
        context = "if;";
        break;
      }
    }
    if (!faultsAsked) requireLayouts(sent, context);
    requireState(radio.state());
  }
  return 0;
}
