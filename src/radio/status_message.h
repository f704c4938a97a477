#pragma once
// The radio's 38-character status message, decoded once. This is the one place that
// knows the message's positions; everything else reads the decoded value.
//
// "IF", frequency (11 digits), 5 not read, offset (sign and 4 digits), RIT, XIT, channel
// field (3), transmit, mode, source, 1 not read, split, 4 not read, ";".

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "radio/radio_identity.h"

namespace radio {

inline constexpr int kStatusLength = 38;

// The source in use; a source digit above 2 reads as VFO A, so there is always one.
enum class Source { VfoA = 0, VfoB = 1, Memory = 2 };

struct RadioStatus {
  std::int64_t frequencyHz = 0;  // of the source in use, as the dial shows it
  int offsetHz = 0;              // the RIT/XIT offset, signed
  bool offsetMinus = false;      // the sign as sent: "-0000" is shown as -0.00K
  bool rit = false;
  bool xit = false;
  int channel = 0;  // the memory channel, from whichever field form the radio uses
  bool transmitting = false;
  int mode = 0;  // the mode digit
  Source source = Source::VfoA;
  bool split = false;

  // The channel as two digits ("07"), as commands carry it.
  std::string channelText() const;
  // The offset form: sign (a space for "+"), thousands, ".", hundreds and tens, "K":
  // +0120 Hz is " 0.12K", -1230 Hz "-1.23K".
  std::string offsetText() const;
  // A new offset, as the radio steps it ("+0000" at zero).
  void setOffset(int hz) {
    offsetHz = hz;
    offsetMinus = hz < 0;
  }
  bool onMemory() const { return source == Source::Memory; }
  // 0 for VFO A, 1 for VFO B, 2 for the memory channel.
  int sourceIndex() const { return static_cast<int>(source); }
};

// The status as shown: nullopt when the text is not a status message or has anything but
// a digit where its layout has a digit, so that a garbled message changes nothing.
std::optional<RadioStatus> decodeStatus(std::string_view statusText, ChannelForm form);

// The status read the BASIC way, whatever it holds: a blank or non-digit digit counts as
// 0. The start-up takes the radio's first answer like this.
RadioStatus readStatusLeniently(std::string_view statusText, ChannelForm form);

}  // namespace radio
