/*
 * Turns the radio's fixed-width status text into a RadioStatus and formats its channel and offset
 * as text. decodeStatus checks length and digits, then hands over to readStatusLeniently, which
 * does the extraction for both entry points, so the two cannot differ on a well-formed message.
 * The caller names the channel form; it is not deduced from the text.
 */
#include "radio/status_message.h"

#include <array>
#include <cstdlib>

#include "radio/memory_channel.h"
#include "text/basic_text.h"

namespace radio {

namespace {

// Positions (from 1) of the fields.
constexpr long kFrequencyAt = 3, kFrequencyLength = 11;
constexpr long kOffsetSignAt = 19, kOffsetAt = 20, kOffsetLength = 4;
constexpr long kRitAt = 24, kXitAt = 25;
constexpr long kChannelAt = 26;  // three characters
constexpr long kTransmitAt = 29, kModeAt = 30, kSourceAt = 31, kSplitAt = 33;

// Covers at to at + length - 1, so {20, 4} is positions 20 to 23.
struct DigitRun {
  long at;
  long length;
};
// Where the layout has digits; the positions not read are left alone.
constexpr std::array<DigitRun, 4> kDigitRuns{{
    {kFrequencyAt, kFrequencyLength},
    {kOffsetAt, kOffsetLength},
    {kRitAt, kSourceAt - kRitAt + 1},  // RIT, XIT, channel field, transmit, mode, source
    {kSplitAt, 1},
}};

// The length test comes first so that every position looked at below lies inside the text. The
// offset sign and the closing ";" are not compared.
bool wellFormed(std::string_view s) {
  if (s.size() != static_cast<std::size_t>(kStatusLength)) return false;
  for (const DigitRun& run : kDigitRuns)
    for (long p = run.at; p < run.at + run.length; ++p) {
      char c = text::charAt(s, p);
      if (c < '0' || c > '9') return false;
    }
  return true;
}

// Plain "0" t u; banked (t+1) "0" u, where a t+1 of 0 gives tens 1, the last character
// of "-1".
int channelOf(std::string_view s, ChannelForm form) {
  // Banked "202" gives |2 - 1| = 1 ten and 2 units, channel 12.
  int tens = form == ChannelForm::Banked ? std::abs(text::digitAt(s, kChannelAt) - 1)
                                         : text::digitAt(s, kChannelAt + 1);
  return tens * 10 + text::digitAt(s, kChannelAt + 2);
}

}  // namespace

std::string RadioStatus::channelText() const { return channelDigits(channel); }

std::string RadioStatus::offsetText() const {
  // The units digit is dropped, not rounded: -1239 pads to "1239" and shows "-1.23K".
  std::string digits = text::padLeft(text::decimalText(std::abs(offsetHz)), 4, '0');
  std::string shown(1, offsetMinus ? '-' : ' ');
  return shown + text::left(digits, 1) + "." + text::mid(digits, 2, 2) + "K";
}

RadioStatus readStatusLeniently(std::string_view s, ChannelForm form) {
  RadioStatus status;
  status.frequencyHz = text::integerValue(text::mid(s, kFrequencyAt, kFrequencyLength));
  // Kept apart from offsetHz because an int has no negative zero.
  status.offsetMinus = text::charAt(s, kOffsetSignAt) == '-';
  int magnitude = static_cast<int>(text::integerValue(text::mid(s, kOffsetAt, kOffsetLength)));
  status.offsetHz = status.offsetMinus ? -magnitude : magnitude;
  status.rit = text::charAt(s, kRitAt) == '1';
  status.xit = text::charAt(s, kXitAt) == '1';
  status.channel = channelOf(s, form);
  status.transmitting = text::charAt(s, kTransmitAt) == '1';
  status.mode = text::digitAt(s, kModeAt);
  int source = text::digitAt(s, kSourceAt);
  status.source = source <= 2 ? static_cast<Source>(source) : Source::VfoA;
  status.split = text::charAt(s, kSplitAt) == '1';
  return status;
}

std::optional<RadioStatus> decodeStatus(std::string_view s, ChannelForm form) {
  if (!wellFormed(s)) return std::nullopt;
  return readStatusLeniently(s, form);
}

}  // namespace radio
