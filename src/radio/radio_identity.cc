#include "radio/radio_identity.h"

namespace radio {

namespace {

// A banked radio is given a third of a second after each memory write.
constexpr RadioIdentity kBankedRadio{ChannelForm::Banked, true, 9990,
                                     platform::loopPasses(platform::kLoopsPerSecond / 3)};
constexpr RadioIdentity kPlainRadio{ChannelForm::Plain, false, 1280, platform::Micros(0)};

}  // namespace

RadioIdentity identityOf(std::string_view identificationReply) {
  return identificationReply == "ID003;" ? kBankedRadio : kPlainRadio;
}

}  // namespace radio
