#include "commands/frequency_tuning.h"

#include <gtest/gtest.h>

namespace commands {
namespace {

TEST(SteppedFrequencyReply, MovesTheElevenDigitsAndStaysInTheTuningRange) {
  struct Case {
    const char* reply;
    int step;
    const char* stepped;
  };
  const Case cases[] = {
      {"FA00014275000;", 1, "FA00014275001;"},
      {"FB00007050000;", -10000, "FB00007040000;"},
      {"FA00000000009;", 1, "FA00000030000;"},  // below the range: its lowest frequency
      {"FA00000030005;", -10, "FA00000030000;"},
      {"FA00029999990;", 100, "FA00029999999;"},  // and its highest
      {"FA00029999999;", 10000, "FA00029999999;"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(steppedFrequencyReply(c.reply, c.step), c.stepped) << c.reply;
}

}  // namespace
}  // namespace commands
