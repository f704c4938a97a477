/*
 * Writes the two commands that tune the radio and judges the replies. readTuneAnswers() keeps
 * nothing between calls: it reads the received text from the start, so the caller passes the
 * growing buffer each time. Error codes become sentences through rprtWords(), whose table also
 * supplies the words for an unreadable reply.
 */
#include "spot/rig_request.h"

#include <array>
#include <charconv>

namespace spot {
namespace {

struct CodeWords {
  int code;
  const char* words;
};
// Hamlib's codes. varnmain sends -1, -4, -5, -11, and -9 for a retune while the radio
// transmits; the others come from other rigctlds, in Hamlib's own meanings.
constexpr std::array<CodeWords, 20> kCodeWords{{
    {-1, "The radio refused the value"},
    {-2, "The radio server is not set up for this"},
    {-3, "The radio server ran out of memory"},
    {-4, "The radio server does not know the command"},
    {-5, "The radio did not answer in time"},
    {-6, "The radio server could not reach the radio"},
    {-7, "The radio server failed inside"},
    {-8, "The radio answered garbage"},
    {-9, "The radio is busy transmitting"},
    {-10, "The value was cut short"},
    {-11, "The radio cannot do that now"},
    {-12, "The radio server cannot choose that VFO"},
    {-13, "The radio's bus failed"},
    {-14, "The radio's bus is busy"},
    {-15, "The radio server got a wrong argument"},
    {-16, "The radio server got a wrong VFO"},
    {-17, "The value is out of range"},
    {-18, "The radio server no longer takes that command"},
    {-19, "The radio server refused for security"},
    {-20, "The radio is switched off"},
}};

}  // namespace

std::string tuneRequest(std::int64_t hertz, std::string_view rigMode) {
  return "F " + std::to_string(hertz) + "\nM " + std::string(rigMode) + " 0\n";
}

std::string rprtWords(int code) {
  for (const CodeWords& c : kCodeWords)
    if (c.code == code) return c.words;
  // A code outside the table still gives a sentence with its number. readTuneAnswers() relies on
  // the text not being empty to tell failure from success.
  return "The radio server answered error " + std::to_string(code);
}

TuneOutcome readTuneAnswers(std::string_view received) {
  TuneOutcome outcome;
  int answers = 0;
  std::size_t at = 0;
  while (answers < kTuneAnswers) {
    std::size_t end = received.find('\n', at);
    // A line without its newline may still grow: "RPRT -1" can turn into "RPRT -11", so it is not
    // judged yet.
    if (end == std::string_view::npos) return outcome;
    std::string_view line = received.substr(at, end - at);
    at = end + 1;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    constexpr std::string_view kRprt = "RPRT ";
    if (line.substr(0, kRprt.size()) != kRprt) continue;  // an echo or a value: not an answer
    int code = 0;
    std::string_view number = line.substr(kRprt.size());
    auto [ptr, ec] = std::from_chars(number.data(), number.data() + number.size(), code);
    // An unreadable number still counts as an answer, so the count can reach two and the tuning
    // ends with the words for -8.
    if (ec != std::errc()) code = -8;
    ++answers;
    if (code != 0 && outcome.words.empty()) outcome.words = rprtWords(code);
  }
  outcome.complete = true;
  outcome.ok = outcome.words.empty();
  return outcome;
}

}  // namespace spot
