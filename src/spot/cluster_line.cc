/*
 * Turns one line of cluster text into a Spot, or into nothing when a part breaks the form.
 * parseSpotLine reads the spotter, frequency and call from the front with nextWord, which shortens
 * its argument as it goes, then finds the time and place from the back; what lies between is the
 * comment. The helpers work on views into the caller's line, and text is copied only when the Spot
 * is filled.
 */
#include "spot/cluster_line.h"

#include <cctype>
#include <cstddef>
#include <vector>

namespace spot {
namespace {

constexpr std::string_view kLead = "DX de ";
constexpr std::size_t kCallLimit = 16;  // longer is no call sign
constexpr std::size_t kCommentLimit = 64;

std::string_view trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  // '\r' is dropped at the end only, where a CR LF line leaves it.
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
    s.remove_suffix(1);
  return s;
}

// The next word, blanks skipped; s keeps what follows it.
std::string_view nextWord(std::string_view& s) {
  s = trim(s);
  std::size_t end = s.find_first_of(" \t");
  std::string_view word = s.substr(0, end);
  // With no blank left, end is npos, and substr(npos) would throw.
  s = end == std::string_view::npos ? std::string_view() : s.substr(end);
  return word;
}

bool isCall(std::string_view s) {
  if (s.empty() || s.size() > kCallLimit) return false;
  bool digitOrLetter = false;
  for (char c : s) {
    if (std::isalnum(static_cast<unsigned char>(c))) {
      // Signs alone make no call: "-#" is refused, "DL8LAS-#" is taken.
      digitOrLetter = true;
    } else if (c != '/' && c != '-' && c != '#') {
      return false;
    }
  }
  return digitOrLetter;
}

// "14025.0" kHz, at most three decimals (10 Hz is all the cluster programs carry).
std::optional<std::int64_t> kilohertzText(std::string_view s) {
  std::int64_t hertz = 0;
  int decimals = -1;
  int digits = 0;
  for (char c : s) {
    if (c == '.' && decimals < 0) {
      decimals = 0;
      continue;
    }
    if (!std::isdigit(static_cast<unsigned char>(c))) return std::nullopt;
    // Nine digits at most keep the value below 10^12 after scaling, far inside 64 bits. A fourth
    // decimal is refused, not rounded.
    if (decimals >= 3 || ++digits > 9) return std::nullopt;
    hertz = hertz * 10 + (c - '0');
    if (decimals >= 0) ++decimals;
  }
  if (digits == 0) return std::nullopt;
  // Scales to hertz by the decimals not given: "14025.0" has gathered 140250 with one decimal, so
  // two more tens make 14'025'000.
  for (int d = decimals < 0 ? 0 : decimals; d < 3; ++d) hertz *= 10;
  return hertz;
}

bool isTime(std::string_view s) {
  if (s.size() != 5 || (s[4] != 'Z' && s[4] != 'z')) return false;
  for (std::size_t i = 0; i < 4; ++i)
    if (!std::isdigit(static_cast<unsigned char>(s[i]))) return false;
  // Hours to 23 and minutes to 59: "2359Z" passes, "2534Z" does not.
  return (s[0] - '0') * 10 + (s[1] - '0') < 24 && s[2] < '6';
}

// A locator ("FN42", "FN42ab") or a state or country ("MA", "DL"): letters and digits.
bool isPlace(std::string_view s) {
  if (s.empty() || s.size() > 6) return false;
  for (char c : s)
    if (!std::isalnum(static_cast<unsigned char>(c))) return false;
  return true;
}

std::string upperCopy(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return out;
}

}  // namespace

std::optional<Spot> parseSpotLine(std::string_view line) {
  line = trim(line);
  // A line shorter than the lead gives a shorter piece here, so it fails the comparison without a
  // length check.
  if (line.substr(0, kLead.size()) != kLead) return std::nullopt;
  std::string_view rest = line.substr(kLead.size());
  std::size_t colon = rest.find(':');
  if (colon == std::string_view::npos) return std::nullopt;
  std::string_view spotter = trim(rest.substr(0, colon));
  if (!isCall(spotter)) return std::nullopt;
  rest = rest.substr(colon + 1);

  // The frequency must be taken before the call, since each nextWord moves rest on.
  std::optional<std::int64_t> hertz = kilohertzText(nextWord(rest));
  std::string_view dx = nextWord(rest);
  if (!hertz || !isCall(dx)) return std::nullopt;

  // From the end: an optional place, then the time, which every form has.
  std::vector<std::string_view> tail;
  // A copy is used up, so that rest still holds the text the comment is cut from.
  std::string_view words = rest;
  while (!trim(words).empty()) tail.push_back(nextWord(words));
  std::string_view place;
  // The last word counts as a place only with a time right before it, as in "0712Z IO91".
  if (tail.size() >= 2 && isPlace(tail.back()) && isTime(tail[tail.size() - 2])) {
    place = tail.back();
    tail.pop_back();
  }
  if (tail.empty() || !isTime(tail.back())) return std::nullopt;
  std::string_view time = tail.back();
  // Searched from the back, so "QSX 1234Z then up   1530Z" is cut at 1530Z, and a time inside the
  // comment stays there.
  std::size_t timeAt = rest.rfind(time, place.empty() ? std::string_view::npos : rest.rfind(place));
  std::string_view comment = trim(rest.substr(0, timeAt));

  Spot spot;
  spot.spotter = upperCopy(spotter);
  spot.hertz = *hertz;
  spot.dx = upperCopy(dx);
  spot.comment = std::string(comment.substr(0, kCommentLimit));
  spot.time = upperCopy(time);
  spot.spotterPlace = upperCopy(place);
  return spot;
}

}  // namespace spot
