#include "share/client_connection.h"

#include <gtest/gtest.h>

namespace share {
namespace {

TEST(ClientConnectionTest, LinesArriveWholeWhateverTheirPieces) {
  ClientConnection c;
  EXPECT_TRUE(c.take("f VF"));
  EXPECT_FALSE(c.nextLine());
  // This piece finishes one line, holds a whole second one and starts a third, which waits for its
  // newline.
  EXPECT_TRUE(c.take("OA\r\nm VFOA\nv"));
  EXPECT_EQ(c.nextLine(), "f VFOA");
  EXPECT_EQ(c.nextLine(), "m VFOA");
  EXPECT_FALSE(c.nextLine());
  EXPECT_TRUE(c.take("\n"));
  EXPECT_EQ(c.nextLine(), "v");
}

TEST(ClientConnectionTest, ABareCrEndsALineAndTheLastLineNeedsNoEndAtTheClose) {
  ClientConnection c;
  EXPECT_TRUE(c.take("f VFOA\rm VFOA\r"));
  EXPECT_EQ(c.nextLine(), "f VFOA");
  EXPECT_EQ(c.nextLine(), "m VFOA");
  EXPECT_TRUE(c.take("\nv\r\n\nt"));  // the LF of a CR LF split between reads is no line
  EXPECT_EQ(c.nextLine(), "v");
  EXPECT_EQ(c.nextLine(), "");
  EXPECT_FALSE(c.nextLine());
  c.endInput();
  EXPECT_EQ(c.nextLine(), "t");
  EXPECT_FALSE(c.nextLine());
  c.endInput();  // nothing left: no empty line made up
  EXPECT_FALSE(c.nextLine());
}

TEST(ClientConnectionTest, ALineOverTheLimitIsRefusedWithOrWithoutItsEnd) {
  ClientConnection open;
  EXPECT_TRUE(open.take(std::string(ClientConnection::kLineLimit, 'x')));
  EXPECT_FALSE(open.take("x"));  // the line is not over yet and already too long
  ClientConnection ended;
  EXPECT_FALSE(ended.take(std::string(ClientConnection::kLineLimit + 1, 'x') + "\nf\n"));
  ClientConnection mixed;
  // The refused line takes the "m" behind it along, so only "f" is left to read.
  EXPECT_FALSE(mixed.take("f\n" + std::string(2000, 'x') + "\nm\n"));
  EXPECT_EQ(mixed.nextLine(), "f");  // what came before the offence is still answered
  EXPECT_FALSE(mixed.nextLine());
  ClientConnection exact;
  EXPECT_TRUE(exact.take(std::string(ClientConnection::kLineLimit, 'x') + "\n"));
}

TEST(ClientConnectionTest, WhatWaitsBehindIsBounded) {
  ClientConnection c;
  std::string line = "f VFOA\n";
  std::size_t taken = 0;
  // Lines of 7 bytes fit 1170 times (8190 of 8192 bytes); the next makes 8197 and is refused.
  while (c.take(line)) {
    taken += line.size();
    ASSERT_LE(taken, ClientConnection::kPendingLimit);
  }
  EXPECT_GT(taken + line.size(), ClientConnection::kPendingLimit);
}

}  // namespace
}  // namespace share
