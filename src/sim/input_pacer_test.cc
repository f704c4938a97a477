#include "sim/input_pacer.h"

#include <gtest/gtest.h>

namespace sim {
namespace {

using platform::Micros;

TEST(InputPacer, ACommandOnAnIdleLineIsTakenOnceItsLastCharacterHasComeIn) {
  InputPacer pacer(Micros(100));
  EXPECT_EQ(pacer.due(3, Micros(5000)), Micros(5300));
  EXPECT_EQ(pacer.lot(), 3u);
  pacer.took(3);
  // Much later the line starts again when the next command is seen, not before.
  EXPECT_EQ(pacer.due(4, Micros(900000)), Micros(900400));
  // A command seen while the one before was still coming in follows it.
  pacer.took(4);
  EXPECT_EQ(pacer.due(2, Micros(900100)), Micros(900600));
}

TEST(InputPacer, AFullLineIsTakenInLotsNoFasterThanItCarries) {
  InputPacer pacer(Micros(100));
  Micros due = pacer.due(1000, Micros(0));
  for (int lot = 1; lot <= 10; ++lot) {
    EXPECT_EQ(due, Micros(1600 * lot)) << lot;
    EXPECT_EQ(pacer.lot(), 16u);
    pacer.took(16);  // whenever the reader came: a late one catches up
    due = pacer.next(1000 - 16 * static_cast<std::size_t>(lot));
  }
}

TEST(InputPacer, AShortReadEndsTheLotWhereItEnded) {
  InputPacer pacer(Micros(100));
  EXPECT_EQ(pacer.due(10, Micros(0)), Micros(1000));
  pacer.took(4);  // only four were there after all
  EXPECT_EQ(pacer.next(2), Micros(600));
}

}  // namespace
}  // namespace sim
