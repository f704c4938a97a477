#include "platform/posix/screen_diff.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace platform::posix {
namespace {

TEST(ScreenDiffTest, SendsOnlyChangedCells) {
  Page before{};
  Page after = before;
  EXPECT_TRUE(changedRuns(&before, after).empty());

  after[0][0].ch = 'A';   // first cell
  after[3][10].ch = 'x';  // a run of three
  after[3][11].ch = 'y';
  after[3][12].attr = 0x1E;                            // a colour change alone counts
  after[3][14].ch = 'z';                               // one unchanged cell apart: a second run
  after[24][79].ch = static_cast<std::uint8_t>(0xBC);  // last cell
  EXPECT_EQ(changedRuns(&before, after),
            (std::vector<CellRun>{{0, 0, 1}, {3, 10, 3}, {3, 14, 1}, {24, 79, 1}}));

  after[5].fill(Cell{'-', 0x07});
  auto runs = changedRuns(&before, after);
  EXPECT_NE(std::find(runs.begin(), runs.end(), CellRun{5, 0, kColumns}), runs.end());
}

TEST(ScreenDiffTest, UnknownTerminalGetsEverything) {
  Page page{};
  auto runs = changedRuns(nullptr, page);
  ASSERT_EQ(runs.size(), static_cast<std::size_t>(kRows));
  for (int r = 0; r < kRows; ++r)
    EXPECT_EQ(runs[static_cast<std::size_t>(r)], (CellRun{r, 0, kColumns}));
}

}  // namespace
}  // namespace platform::posix
