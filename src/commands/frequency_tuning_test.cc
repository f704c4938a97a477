#include "commands/frequency_tuning.h"

#include <gtest/gtest.h>

namespace commands {
namespace {

TEST(SteppedHertz, MovesByTheStepAndStaysInTheTuningRange) {
  struct Case {
    std::int64_t hz;
    int step;
    std::int64_t stepped;
  };
  const Case cases[] = {
      {14275000, 1, 14275001},
      {7050000, -10000, 7040000},
      {9, 1, 30000},  // below the range: its lowest frequency
      {30005, -10, 30000},
      {29999990, 100, 29999999},  // and its highest
      {29999999, 10000, 29999999},
  };
  for (const Case& c : cases) EXPECT_EQ(steppedHertz(c.hz, c.step), c.stepped) << c.hz;
}

}  // namespace
}  // namespace commands
