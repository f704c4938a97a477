/*
 * Builds 38-character messages from a sound template, damages or varies single fields, and
 * compares the strict and lenient readings with values worked out by hand. Positions in the tests
 * count from 1 as in the layout, so position p is string index p - 1.
 */
#include "radio/status_message.h"

#include <gtest/gtest.h>

#include <string>

namespace radio {
namespace {

// A status message: 14.250.00 MHz, offset, RIT, XIT, channel field, transmit, USB on VFO B,
// split.
std::string statusWith(const std::string& offset = "+0000", const std::string& field = "012",
                       const std::string& flags = "00") {
  // The arguments must be 5, 3 and 2 characters long to keep every later field in place. In the
  // message the flags (RIT, then XIT) come before the channel field, although they are the last
  // parameter.
  std::string status =
      "IF"
      "00014250000"
      "00000" +
      offset + flags + field +
      "0"
      "2"
      "1"
      "0"
      "1"
      "0000"
      ";";
  EXPECT_EQ(status.size(), 38u);
  return status;
}

// Except for XIT, each field gets a value that a default RadioStatus does not have, so a field
// left unread would show. RIT and XIT differ so that swapping them would fail.
TEST(StatusMessage, DecodesEveryField) {
  std::string text =
      "IF"
      "00007050120"
      "00000"
      "-0120"
      "1"
      "0"
      "202"
      "1"
      "3"
      "2"
      "0"
      "1"
      "0000"
      ";";
  std::optional<RadioStatus> s = decodeStatus(text, ChannelForm::Banked);
  ASSERT_TRUE(s);
  EXPECT_EQ(s->frequencyHz, 7050120);
  EXPECT_EQ(s->offsetHz, -120);
  EXPECT_TRUE(s->rit);
  EXPECT_FALSE(s->xit);
  // The banked field "202" gives (2 - 1) * 10 + 2.
  EXPECT_EQ(s->channel, 12);
  EXPECT_EQ(s->channelText(), "12");
  EXPECT_TRUE(s->transmitting);
  EXPECT_EQ(s->mode, 3);
  EXPECT_EQ(s->source, Source::Memory);
  EXPECT_TRUE(s->split);
  EXPECT_EQ(s->offsetText(), "-0.12K");
}

TEST(StatusMessage, ChannelInBothForms) {
  // The same digits mean different channels in the two forms: "409" banked is (4 - 1) * 10 + 9 =
  // 39, while plain "039" takes its tens from the middle character.
  const struct {
    std::string field;
    bool banked;
    std::string channel;
  } cases[] = {
      {"012", false, "12"},
      {"202", true, "12"},
      {"105", true, "05"},
      {"409", true, "39"},
      {"039", false, "39"},
      {"005", true, "15"},   // a banked tens of 0 reads as the last character
                             // of -1
      {"912", false, "12"},  // the plain form never reads position 26
  };
  for (const auto& c : cases) {
    std::optional<RadioStatus> s = decodeStatus(
        statusWith("+0000", c.field), c.banked ? ChannelForm::Banked : ChannelForm::Plain);
    ASSERT_TRUE(s) << c.field;
    EXPECT_EQ(s->channelText(), c.channel) << c.field << (c.banked ? " banked" : " plain");
  }
}

// Only the thousands, hundreds and tens are shown, so 9999 ends in .99K without rounding up.
TEST(StatusMessage, OffsetForm) {
  const std::pair<std::string, std::string> cases[] = {
      {"+0120", " 0.12K"}, {"-1230", "-1.23K"},
      {"-9999", "-9.99K"}, {"?0500", " 0.50K"},  // anything but "-" is a plus
      {"-0000", "-0.00K"},                       // the sign as the radio sent it
  };
  for (const auto& [field, shown] : cases) {
    std::optional<RadioStatus> s = decodeStatus(statusWith(field), ChannelForm::Plain);
    ASSERT_TRUE(s) << field;
    EXPECT_EQ(s->offsetText(), shown) << field;
  }
  RadioStatus s;
  s.setOffset(-10);
  EXPECT_EQ(s.offsetText(), "-0.01K");
  // -10 + 10 is 0, and setOffset takes the sign from hz < 0, so the earlier minus does not linger.
  s.setOffset(s.offsetHz + 10);
  EXPECT_EQ(s.offsetText(), " 0.00K");  // a stepped zero is "+0000"
}

// These characters are all digits, so the strict check passes them and the field rules decide: RIT
// "2" and XIT "9" are off.
TEST(StatusMessage, OutOfRangeDigitsHaveOneReading) {
  std::string text = statusWith("+0000", "012", "29");
  // Index 30 is position 31, the source.
  text[30] = '7';  // no such source
  std::optional<RadioStatus> s = decodeStatus(text, ChannelForm::Plain);
  ASSERT_TRUE(s);
  EXPECT_FALSE(s->rit);  // only "1" is on
  EXPECT_FALSE(s->xit);
  EXPECT_EQ(s->source, Source::VfoA);
}

TEST(StatusMessage, ANonDigitWhereTheLayoutHasADigitIsNoStatus) {
  const std::string sound = statusWith();
  ASSERT_TRUE(decodeStatus(sound, ChannelForm::Plain));
  // Both ends of the longer digit runs and the single-digit fields are tried. Position 26 is
  // refused in the plain form too, although that form does not use it.
  for (long p : {3L, 8L, 13L, 20L, 23L, 24L, 25L, 26L, 27L, 28L, 29L, 30L, 31L, 33L}) {
    for (char c : {' ', 'x', '+', ';'}) {
      std::string garbled = sound;
      garbled[static_cast<std::size_t>(p - 1)] = c;
      EXPECT_FALSE(decodeStatus(garbled, ChannelForm::Plain))
          << "position " << p << " '" << c << "'";
      EXPECT_FALSE(decodeStatus(garbled, ChannelForm::Banked))
          << "position " << p << " '" << c << "'";
    }
  }
  // The positions that are not read may hold anything.
  for (long p : {1L, 2L, 14L, 18L, 19L, 32L, 34L, 37L, 38L}) {
    std::string odd = sound;
    odd[static_cast<std::size_t>(p - 1)] = '?';
    EXPECT_TRUE(decodeStatus(odd, ChannelForm::Plain)) << "position " << p;
  }
  // One character short, one too long, and empty.
  EXPECT_FALSE(decodeStatus(sound.substr(0, 37), ChannelForm::Plain));
  EXPECT_FALSE(decodeStatus(sound + "I", ChannelForm::Plain));
  EXPECT_FALSE(decodeStatus("", ChannelForm::Plain));
}

TEST(StatusMessage, TheLenientReadingTakesNonDigitsAsZero) {
  std::string text = statusWith("+01x0", "2?2");
  // Index 29 is position 30.
  text[29] = '?';  // mode
  RadioStatus s = readStatusLeniently(text, ChannelForm::Banked);
  EXPECT_EQ(s.channelText(), "12");  // the banked form never reads position 27
  EXPECT_EQ(s.mode, 0);
  // The offset digits are "01x0"; reading stops at the x and leaves 01, not 010 or 0100.
  EXPECT_EQ(s.offsetHz, 1);  // the longest leading number
  EXPECT_EQ(s.frequencyHz, 14250000);
  // Only four frequency digits are present; the fields past the end of the text read as 0 or off.
  RadioStatus shortOne = readStatusLeniently("IF0001", ChannelForm::Plain);
  EXPECT_EQ(shortOne.frequencyHz, 1);
  EXPECT_EQ(shortOne.channelText(), "00");
  EXPECT_EQ(shortOne.source, Source::VfoA);
}

}  // namespace
}  // namespace radio
