#pragma once
// Tuning through a rigctld-protocol server (varnmain's, or any rigctld): the plain
// commands every such server takes, and its answers in words an operator understands.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace spot {

// "F 14025000\nM CW 0\n": frequency, then mode with the radio's own passband.
std::string tuneRequest(std::int64_t hertz, std::string_view rigMode);

// How many answers tuneRequest's commands bring.
inline constexpr int kTuneAnswers = 2;

// Reads the answers that have come: "" while some are still due, else the outcome in
// words ("" + ok set when every one was RPRT 0).
struct TuneOutcome {
  bool complete = false;
  bool ok = false;
  std::string words;  // the first refusal in words, when !ok
};
TuneOutcome readTuneAnswers(std::string_view received);

// Hamlib's "RPRT n" codes in words.
std::string rprtWords(int code);

}  // namespace spot
