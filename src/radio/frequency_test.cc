/*
 * Checks the eleven-digit form at the ends of its range, then the decoding and the making of
 * replies against fixed texts and against each other.
 */
#include "radio/frequency.h"

#include <gtest/gtest.h>

namespace radio {
namespace {

TEST(WireFrequency, ElevenDigitsWithZerosInFront) {
  struct Case {
    std::int64_t hz;
    const char* wire;
  };
  for (const Case& c :
       {Case{0, "00000000000"}, Case{kLowestHz, "00000030000"}, Case{14'250'001, "00014250001"},
        Case{kHighestHz, "00029999999"}, Case{kHighestWireHz, "99999999999"}})
    EXPECT_EQ(wireFrequency(c.hz), c.wire) << c.hz;
}

TEST(FrequencyReply, OnlyAWholeReplyOfTheVfoAskedForGivesHertz) {
  EXPECT_EQ(decodeFrequencyReply("FA00014250001;", 0), 14'250'001);
  EXPECT_EQ(decodeFrequencyReply("FB00007050000;", 1), 7'050'000);
  // All asked of VFO 0 and each spoiled in one way: the other VFO's prefix, small letters, a digit
  // too few, one too many, a wrong end, a blank, a sign, nothing at all.
  for (const char* broken : {"FB00014250001;", "fa00014250001;", "FA0001425000;", "FA000142500011;",
                             "FA00014250001:", "FA0001425 001;", "FA-0014250001;", ""})
    EXPECT_FALSE(decodeFrequencyReply(broken, 0)) << broken;
}

TEST(FrequencyReply, IsMadeInTheRadiosOwnFormAndReadsBack) {
  EXPECT_EQ(frequencyReply(0, 14'250'001), "FA00014250001;");
  EXPECT_EQ(frequencyReply(1, kLowestHz), "FB00000030000;");
  for (int vfo : {0, 1})
    for (std::int64_t hz : {std::int64_t{0}, kHighestHz, kHighestWireHz})
      EXPECT_EQ(decodeFrequencyReply(frequencyReply(vfo, hz), vfo), hz) << vfo << " " << hz;
}

}  // namespace
}  // namespace radio
