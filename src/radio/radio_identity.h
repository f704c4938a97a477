#pragma once
// Who the radio is, decided once at start-up from its answer to "id;". Everything that
// differs between the radios varnmain drives follows from this one value: how memory
// channels are numbered, whether the VBT and slope controls exist, how far the RIT/XIT
// offset goes and how long a memory write needs before the next.

#include <string_view>

#include "platform/time.h"

namespace radio {

// Plain: channel 12 is "012". Banked: "202", the tens digit moved up a bank.
enum class ChannelForm { Plain, Banked };

struct RadioIdentity {
  ChannelForm channelForm = ChannelForm::Plain;
  bool hasVbtAndSlope = false;
  int offsetLimitHz = 0;                 // the largest RIT/XIT offset the radio takes, either sign
  platform::Micros memoryWritePause{0};  // after each memory write
};

// A banked radio is given a third of a second after each memory write.
inline constexpr RadioIdentity kBankedRadio{ChannelForm::Banked, true, 9990,
                                            platform::loopPasses(platform::kLoopsPerSecond / 3)};
inline constexpr RadioIdentity kPlainRadio{ChannelForm::Plain, false, 1280, platform::Micros(0)};

inline constexpr int kIdentificationReplyLength = 6;

// The radio that answers "ID003;" exactly is the banked one; any other answer, or none,
// is the plain one.
RadioIdentity identityOf(std::string_view identificationReply);

}  // namespace radio
