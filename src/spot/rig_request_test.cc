/*
 * Checks the command text, the words for error codes and the reading of replies that arrive in
 * part. The tables print the code or the received text when a check fails.
 */
#include "spot/rig_request.h"

#include <gtest/gtest.h>

namespace spot {
namespace {

TEST(RigRequest, PlainRigctldCommands) {
  EXPECT_EQ(tuneRequest(14'025'000, "CW"), "F 14025000\nM CW 0\n");
  EXPECT_EQ(tuneRequest(7'074'000, "USB"), "F 7074000\nM USB 0\n");
}

// Every code varnmain's server sends, and the rest of Hamlib's that another rigctld may.
TEST(RigRequest, EachCodeHasWordsForTheOperator) {
  struct Case {
    int code;
    const char* words;
  };
  // -42 is not in the code table, so it checks the fallback sentence that carries the number.
  const Case cases[] = {
      {-1, "The radio refused the value"},      {-4, "The radio server does not know the command"},
      {-5, "The radio did not answer in time"}, {-9, "The radio is busy transmitting"},
      {-11, "The radio cannot do that now"},    {-14, "The radio's bus is busy"},
      {-20, "The radio is switched off"},       {-42, "The radio server answered error -42"},
  };
  for (const Case& c : cases) EXPECT_EQ(rprtWords(c.code), c.words) << c.code;
}

TEST(RigRequest, AnswersAreReadUntilBothHaveCome) {
  struct Case {
    const char* received;
    bool complete, ok;
    const char* words;
  };
  // The second and third rows stay incomplete: one has a single answer, the other has a second
  // answer with no newline. The echoed set_freq line counts for nothing, so the two RPRT lines
  // after it complete that row. "RPRT x" counts as an answer and reads as -8.
  const Case cases[] = {
      {"", false, false, ""},
      {"RPRT 0\n", false, false, ""},
      {"RPRT 0\nRPRT 0", false, false, ""},
      {"RPRT 0\nRPRT 0\n", true, true, ""},
      {"RPRT 0\r\nRPRT 0\r\n", true, true, ""},
      {"RPRT -9\nRPRT 0\n", true, false, "The radio is busy transmitting"},
      {"RPRT 0\nRPRT -1\n", true, false, "The radio refused the value"},
      {"RPRT -5\nRPRT -9\n", true, false, "The radio did not answer in time"},  // the first
      {"set_freq: 14025000\nRPRT 0\nRPRT -99\n", true, false,
       "The radio server answered error -99"},
      {"RPRT x\nRPRT 0\n", true, false, "The radio answered garbage"},
  };
  for (const Case& c : cases) {
    TuneOutcome o = readTuneAnswers(c.received);
    EXPECT_EQ(o.complete, c.complete) << c.received;
    EXPECT_EQ(o.ok, c.ok) << c.received;
    EXPECT_EQ(o.words, c.words) << c.received;
  }
}

}  // namespace
}  // namespace spot
