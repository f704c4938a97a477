// Source answers as the commands read them: a channel always as the two digits of its
// value, so no three-digit channel reaches a command.

#include "commands/source_answer.h"

#include <gtest/gtest.h>

namespace commands {
namespace {

TEST(SourceAnswer, Kinds) {
  struct Case {
    std::string_view answer;
    SourceAnswer::Kind kind;
    std::string_view digits;
    bool reserve;
  } cases[] = {
      {"", SourceAnswer::None, "", false},         {"A", SourceAnswer::Vfo, "", false},
      {"B", SourceAnswer::Vfo, "", false},         {"S", SourceAnswer::Letter, "", false},
      {"12", SourceAnswer::Channel, "12", false},  {"05", SourceAnswer::Channel, "05", false},
      {"005", SourceAnswer::Channel, "05", false}, {"039", SourceAnswer::Channel, "39", false},
      {"5R", SourceAnswer::Channel, "05", true},   {"05R", SourceAnswer::Channel, "05", true},
      {"0R", SourceAnswer::Channel, "00", true},
  };
  for (const Case& c : cases) {
    SourceAnswer a = parseSourceAnswer(c.answer);
    EXPECT_EQ(a.kind, c.kind) << c.answer;
    EXPECT_EQ(a.digits, c.digits) << c.answer;
    EXPECT_EQ(a.reserve, c.reserve) << c.answer;
  }
  EXPECT_EQ(parseSourceAnswer("B").vfo, 1);
  EXPECT_EQ(parseSourceAnswer("005").channel, 5);
}

}  // namespace
}  // namespace commands
