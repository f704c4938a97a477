#include "radio/memory_channel.h"

#include <gtest/gtest.h>

#include <string>

namespace radio {
namespace {

// A 38-character status reply with the given channel field at positions 26 to 28.
std::string statusWithChannel(const std::string& field) {
  std::string status = "IF" "00014250000" "     " "+0000" "0" "0" + field + "0" "2" "2" " " "0" "    " ";";
  EXPECT_EQ(status.size(), 38u);
  return status;
}

TEST(MemoryChannelTest, DecodesBothFormsOfTheStatusField) {
  const struct {
    std::string field;
    bool banked;
    std::string channel;
  } cases[] = {
      {"012", false, "12"}, {"202", true, "12"}, {"105", true, "05"},
      {"409", true, "39"},  {"039", false, "39"},
      {"9xy", false, "xy"},  // plain form reads positions 27 and 28 whatever they hold
      {"2?2", true, "12"},   // banked form never reads position 27
  };
  for (const auto& c : cases) {
    EXPECT_EQ(decodeMemoryChannel(statusWithChannel(c.field), c.banked), c.channel)
        << c.field << (c.banked ? " banked" : " plain");
  }
}

TEST(MemoryChannelTest, ShortStatusDecodesToTwoCharacters) {
  for (bool banked : {false, true}) {
    EXPECT_EQ(decodeMemoryChannel("IF0001", banked).size(), 2u);
    EXPECT_EQ(decodeMemoryChannel("", banked).size(), 2u);
  }
  EXPECT_EQ(decodeMemoryChannel("", false), "  ");
}

TEST(MemoryChannelTest, BankedRewriteOfTheChannelField) {
  const std::pair<std::string, std::string> cases[] = {
      {"mr0012;", "mr0202;"},
      {"mr0005;", "mr0105;"},
      {"mr0039;", "mr0409;"},
      {"MW0025000142500002" "00000;", "MW0305000142500002" "00000;"},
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
      {"12", false, "mc012;"}, {"12", true, "mc202;"}, {"07", false, "mc007;"},
      {"07", true, "mc107;"},  {"25", true, "mc305;"}, {"05", true, "mc105;"},
      // A typed text is used as it is: a reserve answer makes a malformed command.
      {"12R", false, "mc012R;"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(selectMemoryChannelCommand(c.nn, c.banked), c.command) << c.nn;
  }
  EXPECT_EQ(memoryChannelField("", true), "10");
}

TEST(MemoryChannelTest, ChannelDigitsHaveALeadingZero) {
  EXPECT_EQ(channelDigits(0), "00");
  EXPECT_EQ(channelDigits(5), "05");
  EXPECT_EQ(channelDigits(39), "39");
}

}  // namespace
}  // namespace radio
