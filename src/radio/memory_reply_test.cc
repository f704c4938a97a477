/*
 * Feeds the decoder whole and broken replies and checks first which are taken, then what the taken
 * ones say. Many are the good reply with one character changed, so that a refusal points at one
 * rule.
 */
#include "radio/memory_reply.h"

#include <gtest/gtest.h>

#include <string>

#include "text/basic_text.h"

namespace radio {
namespace {

// Channel 12 in the banked form on 14.250.00 USB, as the radio sends it.
const std::string kGood =
    "MR0202000142500002"
    "00000;";

// Here at counts from 0 and must lie within 0 to 23; the positions named in the cases count from
// 1, so offset 2 is position 3.
std::string with(std::size_t at, char c) {
  std::string s = kGood;
  s[at] = c;
  return s;
}

TEST(MemoryReplyTest, OnlyAWholeReplyForTheChannelAskedForIsTaken) {
  ASSERT_EQ(kGood.size(), 24u);
  const struct {
    std::string reply;
    std::string field;
    bool wellFormed;
    const char* why;
  } cases[] = {
      {kGood, "202", true, "as the radio sends it"},
      {"MR0012000142500002"
       "00000;",
       "012", true, "plain form"},
      {with(2, ' '), "202", true, "position 3 is not decoded"},
      {with(18, ' '), "202", true, "positions 19 to 23 are carried over, not read"},
      {kGood, "012", false, "another form of the channel"},
      {"MR0203000142500002"
       "00000;",
       "202", false, "another channel"},
      {with(0, 'm'), "202", false, "letters"},
      {with(1, 'W'), "202", false, "letters"},
      {with(10, 'A'), "202", false, "a letter among the frequency digits"},
      {with(6, ' '), "202", false, "a blank among the frequency digits"},
      {with(17, '\xB3'), "202", false, "no mode digit"},
      {with(23, '0'), "202", false, "no ';' last"},
      {with(20, ';'), "202", false, "a ';' before the last: two messages run together"},
      {"MR0202000142500002"
       "0000;",
       "202", false, "one short"},
      {kGood + ";", "202", false, "one long"},
      {"MR0?0?000142500002"
       "00000;",
       "?0?", false, "a channel field of no digits"},
      {"", "202", false, "nothing"},
  };
  // The field "?0?" equals the one in its reply, so only the digit check refuses it. The ";" at
  // offset 20 is refused because the first one found is not the last character.
  for (const auto& c : cases)
    EXPECT_EQ(wellFormedMemoryReply(c.reply, c.field), c.wellFormed) << c.why << ": " << c.reply;
}

TEST(MemoryReplyTest, AWholeReplyGivesItsFrequencyModeAndLockout) {
  struct Case {
    std::string reply;
    MemoryContents contents;
  };
  // In the second reply 00007050120 is followed by mode 3 and "1" for the lockout; in the third a
  // blank stands there and reads as not locked out.
  for (const Case& c : {Case{kGood, {14'250'000, 2, false}},
                        Case{"MR0012000070501203"
                             "10000;",
                             {7'050'120, 3, true}},
                        Case{"MR0012000000000000"
                             " 0000;",
                             {0, 0, false}}}) {
    // mid counts from 1, so 4 is offset 3, where the channel field starts; taken from the reply
    // itself, it matches.
    std::optional<MemoryContents> decoded = decodeMemoryReply(c.reply, text::mid(c.reply, 4, 3));
    ASSERT_TRUE(decoded) << c.reply;
    EXPECT_EQ(decoded->frequencyHz, c.contents.frequencyHz) << c.reply;
    EXPECT_EQ(decoded->mode, c.contents.mode) << c.reply;
    EXPECT_EQ(decoded->lockedOut, c.contents.lockedOut) << c.reply;
  }
}

}  // namespace
}  // namespace radio
