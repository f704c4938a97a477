/*
 * Converts between frequency text and whole hertz using integers and digits alone, with no
 * floating point. The parser strips blanks and a unit, splits at the point, and then builds the
 * hertz digit by digit.
 */
#include "mry/frequency_text.h"

#include <cctype>

namespace mry {

namespace {

bool isDigit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }

int digitOf(char c) { return c - '0'; }

std::string_view trimmed(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

// Only the tail is lowered, so suffix must be given in lower case.
bool endsWithIgnoringCase(std::string_view s, std::string_view suffix) {
  if (s.size() < suffix.size()) return false;
  std::string_view tail = s.substr(s.size() - suffix.size());
  for (std::size_t i = 0; i < suffix.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(tail[i])) != suffix[i]) return false;
  }
  return true;
}

}  // namespace

std::string megahertzText(std::int64_t hertz) {
  // Pads to six digits: 30000 leaves "30000", gets one zero in front and becomes "0.030000".
  std::string fraction = std::to_string(hertz % 1000000);
  return std::to_string(hertz / 1000000) + "." + std::string(6 - fraction.size(), '0') + fraction;
}

ParsedFrequency parseListFrequency(std::string_view text) {
  text = trimmed(text);
  if (text.empty()) return {FrequencyReading::ok, 0};
  // Hertz in one unit: six decimals of megahertz, three of kilohertz.
  std::size_t unitDecimals = 6;
  if (endsWithIgnoringCase(text, "mhz")) {
    text = trimmed(text.substr(0, text.size() - 3));
  } else if (endsWithIgnoringCase(text, "khz")) {
    text = trimmed(text.substr(0, text.size() - 3));
    unitDecimals = 3;
  }
  std::size_t point = text.find('.');
  std::string_view whole = text.substr(0, point);
  std::string_view fraction = point == std::string_view::npos ? "" : text.substr(point + 1);
  // Catches "." and a unit standing alone, such as "MHz".
  if (whole.empty() && fraction.empty()) return {};
  for (std::string_view part : {whole, fraction}) {
    for (char c : part) {
      if (!isDigit(c)) return {};
    }
  }
  while (whole.size() > 1 && whole.front() == '0') whole.remove_prefix(1);
  // Leading zeros are gone by now, so they do not count. Nine digits plus six decimals stay well
  // within 64 bits.
  if (whole.size() > 9) return {};  // far beyond any radio; keeps the sum in range
  std::int64_t hertz = 0;
  for (char c : whole) hertz = hertz * 10 + digitOf(c);
  for (std::size_t i = 0; i < unitDecimals; ++i) {
    // Missing decimals count as zeros: "7.05" runs 7, 70, 705 and on to 7050000.
    hertz = hertz * 10 + (i < fraction.size() ? digitOf(fraction[i]) : 0);
  }
  for (std::size_t i = unitDecimals; i < fraction.size(); ++i) {
    // The hertz returned here are cut, not rounded.
    if (fraction[i] != '0') return {FrequencyReading::finerThanHertz, hertz};
  }
  return {FrequencyReading::ok, hertz};
}

}  // namespace mry
