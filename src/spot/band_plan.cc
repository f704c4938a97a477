/*
 * Picks a band and a mode for a frequency from two constant tables. chooseMode first has
 * firstWordOf search the comment, trying each word with modeWordOf; only when none names a mode
 * does it turn to bandOf and the limits inside that band. sideband settles LSB or USB where
 * neither source does. No state changes here, and the pointers handed out lead into the static
 * tables, so callers never free them.
 */
#include "spot/band_plan.h"

#include <array>
#include <cctype>

#include "radio/frequency.h"

namespace spot {
namespace {

// The common band plan of the three regions, simplified to where most activity is.
constexpr std::array<Band, 9> kBands{{
    {1, "160 m", 1'800'000, 2'000'000, 1'838'000, 1'843'000},
    {2, "80 m", 3'500'000, 4'000'000, 3'570'000, 3'600'000},
    {3, "40 m", 7'000'000, 7'300'000, 7'040'000, 7'080'000},
    {4, "30 m", 10'100'000, 10'150'000, 10'130'000, 10'150'001},
    {5, "20 m", 14'000'000, 14'350'000, 14'070'000, 14'100'000},
    {6, "17 m", 18'068'000, 18'168'000, 18'095'000, 18'110'000},
    {7, "15 m", 21'000'000, 21'450'000, 21'070'000, 21'150'000},
    {8, "12 m", 24'890'000, 24'990'000, 24'915'000, 24'930'000},
    {9, "10 m", 28'000'000, 29'700'000, 28'070'000, 28'300'000},
}};

// A word of the comment that names a mode. "SSB" and "PHONE" leave the sideband to the
// frequency (rigMode empty).
struct ModeWord {
  const char* word;
  bool prefix;  // "PSK31", "PSK63" begin with "PSK"
  const char* rigMode;
  Kind kind;
};
// A prefix entry also takes longer words, so "JT65" matches "JT"; the others must match whole, so
// "FT8CALL" matches nothing.
constexpr std::array<ModeWord, 18> kModeWords{{
    {"CW", false, "CW", Kind::Cw},
    {"QRS", false, "CW", Kind::Cw},
    {"SSB", false, "", Kind::Phone},
    {"PHONE", false, "", Kind::Phone},
    {"LSB", false, "LSB", Kind::Phone},
    {"USB", false, "USB", Kind::Phone},
    {"AM", false, "AM", Kind::Phone},
    {"FM", false, "FM", Kind::Phone},
    {"RTTY", false, "RTTY", Kind::Digital},
    {"FSK", false, "RTTY", Kind::Digital},
    {"FT8", false, "USB", Kind::Digital},
    {"FT4", false, "USB", Kind::Digital},
    {"PSK", true, "USB", Kind::Digital},
    {"JT", true, "USB", Kind::Digital},
    {"JS8", false, "USB", Kind::Digital},
    {"OLIVIA", false, "USB", Kind::Digital},
    {"MFSK", true, "USB", Kind::Digital},
    {"DIGI", true, "USB", Kind::Digital},
}};

// 10'000'000 itself is already USB.
std::string sideband(std::int64_t hertz) { return hertz < 10'000'000 ? "LSB" : "USB"; }

const ModeWord* modeWordOf(std::string_view word) {
  std::string upper;
  for (char c : word) upper += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  for (const ModeWord& m : kModeWords) {
    std::string_view w = m.word;
    if (upper == w || (m.prefix && upper.size() > w.size() && upper.compare(0, w.size(), w) == 0))
      return &m;
  }
  return nullptr;
}

// Returns the matched word in upper case. *found is written only on a match, so the caller sets it
// to nullptr first. Punctuation splits words: "FT-8" is tried as "FT" and "8" and names no mode.
std::string firstWordOf(std::string_view comment, const ModeWord** found) {
  std::size_t at = 0;
  while (at < comment.size()) {
    while (at < comment.size() && !std::isalnum(static_cast<unsigned char>(comment[at]))) ++at;
    std::size_t end = at;
    while (end < comment.size() && std::isalnum(static_cast<unsigned char>(comment[end]))) ++end;
    // Trailing punctuation leaves an empty word here, which matches no entry.
    std::string_view word = comment.substr(at, end - at);
    if (const ModeWord* m = modeWordOf(word)) {
      *found = m;
      std::string upper;
      for (char c : word) upper += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
      return upper;
    }
    at = end;
  }
  return {};
}

}  // namespace

bool tunable(std::int64_t hertz) { return hertz >= radio::kLowestHz && hertz <= radio::kHighestHz; }

// Both edges belong to the band: 14'350'000 is still 20 m, 14'350'001 is in none.
const Band* bandOf(std::int64_t hertz) {
  for (const Band& b : kBands)
    if (hertz >= b.low && hertz <= b.high) return &b;
  return nullptr;
}

const Band* bandOfKey(int key) {
  for (const Band& b : kBands)
    if (b.key == key) return &b;
  return nullptr;
}

ModeChoice chooseMode(std::int64_t hertz, std::string_view comment) {
  const ModeWord* named = nullptr;
  std::string word = firstWordOf(comment, &named);
  if (named) {
    // An empty rigMode leaves it to the frequency: "SSB" at 3'790'000 gives LSB.
    std::string rigMode = *named->rigMode ? named->rigMode : sideband(hertz);
    // The word itself is kept, so "PSK31" stays "PSK31" and not the table's "PSK".
    std::string spoken = word == "PHONE" ? "SSB" : word;
    return {rigMode, spoken, named->kind};
  }
  const Band* band = bandOf(hertz);
  // The two limits must be tested in rising order. On 20 m, 14'025'000 is below 14'070'000 and
  // gives CW, 14'099'000 is below 14'100'000 and gives digital, and 14'200'000 passes both to
  // phone, as does a frequency in no band.
  if (band && hertz < band->digitalFrom) return {"CW", "CW", Kind::Cw};
  if (band && hertz < band->phoneFrom) return {"USB", "digital", Kind::Digital};
  return {sideband(hertz), "SSB", Kind::Phone};
}

}  // namespace spot
