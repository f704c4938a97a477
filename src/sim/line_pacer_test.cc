/*
 * Checks the pacing of outgoing characters by moving a made-up clock forward through send() and
 * due(), with round character times that keep each expected moment easy to work out.
 */
#include "sim/line_pacer.h"

#include <gtest/gtest.h>

namespace sim {
namespace {

using platform::Micros;

TEST(LinePacer, EachCharacterLeavesOneCharacterTimeAfterTheLast) {
  LinePacer pacer(Micros(100));
  pacer.send("abc", Micros(1000));
  EXPECT_EQ(pacer.due(Micros(1099)), "");
  EXPECT_EQ(pacer.due(Micros(1100)), "a");
  EXPECT_EQ(pacer.nextDue(), Micros(1200));
  // (1250 - 1200) / 100 + 1 is 1, so "c" stays queued until 1300.
  EXPECT_EQ(pacer.due(Micros(1250)), "b");
  EXPECT_EQ(pacer.due(Micros(5000)), "c");
  EXPECT_TRUE(pacer.idle());
}

TEST(LinePacer, MessagesFollowWithoutGapButNotBeforeTheyAreMade) {
  LinePacer pacer(Micros(100));
  pacer.send("ab", Micros(0));
  EXPECT_EQ(pacer.due(Micros(200)), "ab");
  // "b" is out at 200, so "c" starts then and not at 150, and has left at 300.
  pacer.send("c", Micros(150));  // made while "b" was still leaving
  EXPECT_EQ(pacer.due(Micros(299)), "");
  EXPECT_EQ(pacer.due(Micros(300)), "c");
  pacer.send("d", Micros(10000));  // the line has been idle
  EXPECT_EQ(pacer.due(Micros(10099)), "");
  EXPECT_EQ(pacer.due(Micros(10100)), "d");
}

TEST(LinePacer, InstantLineHandsEverythingOverAtOnce) {
  LinePacer pacer(Micros(0));
  pacer.send("IF;", Micros(7));
  pacer.send("ID003;", Micros(7));
  EXPECT_EQ(pacer.due(Micros(7)), "IF;ID003;");
}

}  // namespace
}  // namespace sim
