/*
 * Compares the whole reply, semicolon included, and returns one of two constants.
 */
#include "radio/radio_identity.h"

namespace radio {

RadioIdentity identityOf(std::string_view identificationReply) {
  return identificationReply == "ID003;" ? kBankedRadio : kPlainRadio;
}

}  // namespace radio
