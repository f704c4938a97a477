/*
 * Compares both forms of the channel field with fixed texts: rewritten inside a command, built
 * into the select command and alone.
 */
#include "radio/memory_channel.h"

#include <gtest/gtest.h>

#include <string>

namespace radio {
namespace {

TEST(MemoryChannelTest, BankedRewriteOfTheChannelField) {
  // In "mr0039;" position 5 holds 3, so position 4 becomes 4 and position 5 becomes 0, giving
  // "mr0409;". The units digit and whatever follows stay put, as the longer commands show.
  const std::pair<std::string, std::string> cases[] = {
      {"mr0012;", "mr0202;"},
      {"mr0005;", "mr0105;"},
      {"mr0039;", "mr0409;"},
      {"MW0025000142500002"
       "00000;",
       "MW0305000142500002"
       "00000;"},
      {"mw 039000000000000     ;", "mw 409000000000000     ;"},
      // Too short to carry a channel field: left alone.
      {"mr00", "mr00"},
      {"", ""},
  };
  for (const auto& [command, rewritten] : cases) {
    EXPECT_EQ(bankedChannelRewrite(command), rewritten) << command;
  }
}

TEST(MemoryChannelTest, SelectCommandInBothForms) {
  const struct {
    std::string nn;
    bool banked;
    std::string command;
  } cases[] = {
      {"12", false, "mc012;"},
      {"12", true, "mc202;"},
      {"07", false, "mc007;"},
      {"07", true, "mc107;"},
      {"25", true, "mc305;"},
      {"05", true, "mc105;"},
      // A typed text is used as it is: a reserve answer makes a malformed command.
      {"12R", false, "mc012R;"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(selectMemoryChannelCommand(c.nn, c.banked ? ChannelForm::Banked : ChannelForm::Plain),
              c.command)
        << c.nn;
  }
  // Empty text counts as tens digit 0 and adds no units digit, so the banked field is only two
  // characters here.
  EXPECT_EQ(memoryChannelField("", ChannelForm::Banked), "10");
}

TEST(MemoryChannelTest, ChannelDigitsHaveALeadingZero) {
  EXPECT_EQ(channelDigits(0), "00");
  EXPECT_EQ(channelDigits(5), "05");
  EXPECT_EQ(channelDigits(39), "39");
}

}  // namespace
}  // namespace radio
