/*
 * Checks the string functions behind the memory reading without a screen or a radio: the choice of
 * channel form, the read command, the test of a reply and the entry made from it. Together they
 * follow one channel from command to file entry. Each table row carries its own expected result,
 * so a new case needs only a new row.
 */
#include "installer/memory_reading.h"

#include <gtest/gtest.h>

#include "radio/memory_reply.h"
#include "text/basic_text.h"

namespace installer {
namespace {

using radio::ChannelForm;

// The match is on the whole string: a missing ";", small letters or an extra character all give
// the banked form.
TEST(MemoryReading, IdentificationChoosesTheChannelForm) {
  EXPECT_EQ(channelFormOf("ID004;"), ChannelForm::Plain);
  EXPECT_EQ(channelFormOf("ID001;"), ChannelForm::Plain);
  for (const char* other : {"ID003;", "", "ID004", "id004;", "ID004;x"})
    EXPECT_EQ(channelFormOf(other), ChannelForm::Banked) << other;
}

// In the banked form the first digit is the channel's tens plus one, followed by 0 and the units:
// channel 12 gives "202" and channel 39 gives "409".
TEST(MemoryReading, ReadCommandsInBothForms) {
  struct Case {
    ChannelForm form;
    int channel;
    const char* command;
  };
  const Case cases[] = {
      {ChannelForm::Plain, 0, "mr0000;"},   {ChannelForm::Plain, 5, "mr0005;"},
      {ChannelForm::Plain, 39, "mr0039;"},  {ChannelForm::Banked, 0, "mr0100;"},
      {ChannelForm::Banked, 5, "mr0105;"},  {ChannelForm::Banked, 12, "mr0202;"},
      {ChannelForm::Banked, 39, "mr0409;"},
  };
  for (const Case& c : cases) EXPECT_EQ(memoryReadCommand(c.form, c.channel), c.command);
}

TEST(MemoryReading, OnlyAWholeReplyForTheChannelAskedForCounts) {
  // Channel 05 of a banked radio, 7.050.00 CW, locked out.
  const std::string good =
      "MR0105000070500003"
      "10000;";
  // Changes one character in a copy of the good reply. The index counts from 0, so with(2, 'x')
  // alters what the case calls position 3.
  auto with = [&good](std::size_t at, char c) {
    std::string s = good;
    s[at] = c;
    return s;
  };
  struct Case {
    std::string reply;
    const char* command;
    bool wellFormed;
    const char* why;
  };
  const Case cases[] = {
      {good, "mr0105;", true, "as the radio sends it"},
      {"MR0005000070500003"
       "10000;",
       "mr0005;", true, "direct form"},
      {with(18, ' '), "mr0105;", true, "a blank lockout"},
      {with(2, 'x'), "mr0105;", true, "position 3 is not decoded"},
      {good, "mr0005;", false, "the channel in the other form"},
      {good, "mr0106;", false, "another channel"},
      {with(1, 'W'), "mr0105;", false, "letters"},
      {with(9, 'O'), "mr0105;", false, "a letter among the frequency digits"},
      {with(16, ' '), "mr0105;", false, "a blank among the frequency digits"},
      {with(17, '-'), "mr0105;", false, "no mode digit"},
      {with(23, '0'), "mr0105;", false, "no ';' last"},
      {with(20, ';'), "mr0105;", false, "a ';' before the last: two messages run together"},
      {good.substr(0, 23), "mr0105;", false, "one short"},
      {"", "mr0105;", false, "nothing"},
  };
  // mid counts from 1, so characters 4 to 6 of "mr0105;" give the expected field "105".
  for (const Case& c : cases)
    EXPECT_EQ(radio::wellFormedMemoryReply(c.reply, text::mid(c.command, 4, 3)), c.wellFormed)
        << c.why << ": " << c.reply;
}

// The channel in the entry comes from the number passed in, not from the reply. In the first case
// positions 10 to 16 hold 0705000, shown as " 7.050.00", position 18 holds mode 3 for CW, and the
// separate literal "1" is the lockout at position 19, shown as ".". In the cut reply that position
// is missing, which also shows as locked.
TEST(MemoryReading, EntryFromTheMemoryReply) {
  struct Case {
    const char* what;
    const char* reply;
    int channel;
    const char* entry;
  };
  const Case cases[] = {
      {"below 10 MHz, locked out",
       "MR0007000070500003"
       "1"
       "0000;",
       7, "07 . 7.050.00 CW "},
      {"banked field, scanned",
       "MR0105000142501202"
       "0"
       "0000;",
       5, "05  14.250.12 USB"},
      {"empty channel",
       "MR0100000000000000"
       "0"
       "0000;",
       0, "00   0.000.00    "},
      {"a blank lockout scans",
       "MR0409000281234565"
       " "
       "0000;",
       39, "39  28.123.45 AM "},
      {"any other lockout character locks",
       "MR0409000281234566"
       "x"
       "0000;",
       39, "39 .28.123.45 FSK"},
      {"a mode past the table is blank",
       "MR0409000281234569"
       "0"
       "0000;",
       39, "39  28.123.45    "},
      {"a short reply is cut safely", "MR01000001", 1, "01 .1 .   .      "},
  };
  for (const Case& c : cases) EXPECT_EQ(memoryEntryOf(c.reply, c.channel), c.entry) << c.what;
}

}  // namespace
}  // namespace installer
