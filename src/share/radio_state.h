#pragma once
// What a network client may read of the radio: a snapshot the program fills from the
// latest decoded status and its own reads, so that answering a client costs nothing on
// the serial line.

#include <cstdint>

#include "radio/radio_identity.h"
#include "radio/status_message.h"

namespace share {

using radio::Source;

struct RadioState {
  std::int64_t vfoA = 0, vfoB = 0;  // hertz
  int modeA = 0, modeB = 0;         // the radio's mode digits: 1 LSB ... 6 FSK, 0 none
  Source source = Source::VfoA;
  std::int64_t memoryFrequency = 0;  // the memory channel in use
  int memoryMode = 0;
  int memoryChannel = 0;  // 0 to 39
  bool split = false, rit = false, xit = false, transmitting = false;
  int offset = 0;                                       // the common RIT/XIT offset, hertz
  int offsetLimit = radio::kBankedRadio.offsetLimitHz;  // the radio's limit for that offset, hertz
  bool keyboardTransmit = false;  // the configuration lets the keyboard transmit
  bool keyboardKeyed = false;     // the transmission running is the operator's, not a client's
};

}  // namespace share
