/*
 * Checks that one exact answer selects the banked radio and that near misses fall to the plain
 * one.
 */
#include "radio/radio_identity.h"

#include <gtest/gtest.h>

namespace radio {
namespace {

using namespace std::chrono_literals;

TEST(RadioIdentity, OnlyId003IsTheBankedRadioWithItsControlsLimitAndPause) {
  RadioIdentity banked = identityOf("ID003;");
  EXPECT_EQ(banked.channelForm, ChannelForm::Banked);
  EXPECT_TRUE(banked.hasVbtAndSlope);
  EXPECT_EQ(banked.offsetLimitHz, 9990);
  // At 5 microseconds a pass, and whole passes only, hence not 333333.
  EXPECT_EQ(banked.memoryWritePause, 333330us);  // 66,666 loop passes
  // A missing or doubled semicolon or small letters are enough to miss.
  for (const char* other : {"ID004;", "ID001;", "", "ID003", "id003;", "ID003;;"}) {
    SCOPED_TRACE(other);
    RadioIdentity plain = identityOf(other);
    EXPECT_EQ(plain.channelForm, ChannelForm::Plain);
    EXPECT_FALSE(plain.hasVbtAndSlope);
    EXPECT_EQ(plain.offsetLimitHz, 1280);
    EXPECT_EQ(plain.memoryWritePause, 0us);
  }
}

}  // namespace
}  // namespace radio
