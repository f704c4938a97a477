/*
 * Feeds whole cluster lines to parseSpotLine and checks what comes out: the fields of good spots,
 * the refusal of other or damaged lines, and the cut of an overlong comment. Good lines sit in a
 * table with the values expected of them, while refused ones need only the line. Messages carry
 * the program name or the line, so a failure shows which entry it was.
 */
#include "spot/cluster_line.h"

#include <gtest/gtest.h>

namespace spot {
namespace {

// One line and the fields it must give; an empty comment or place means the line has none.
struct SpotCase {
  const char* program;
  const char* line;
  const char* spotter;
  std::int64_t hertz;
  const char* dx;
  const char* comment;
  const char* time;
  const char* place;
};

// Line shapes of the three cluster programs in use, as their manuals show them.
TEST(ClusterLine, ReadsTheSpotsOfEachClusterProgram) {
  // Calls, time and place are expected in upper case whatever the line has, but the comment as
  // sent: "usb" stays "usb" while "ea5ab" becomes "EA5AB". Frequencies are in hertz, so 28495.5 in
  // the line is 28'495'500 here.
  const SpotCase cases[] = {
      {"DX Spider", "DX de W1AW:      14025.0  JA1XYZ       CW up 1                        1234Z",
       "W1AW", 14'025'000, "JA1XYZ", "CW up 1", "1234Z", ""},
      {"DX Spider, locator",
       "DX de G4ABC-1:   3502.5  VK9XX        599 tnx QSO              0712Z IO91", "G4ABC-1",
       3'502'500, "VK9XX", "599 tnx QSO", "0712Z", "IO91"},
      {"AR-Cluster, state",
       "DX de K1TTT:     21074.0  PY2XX        FT8 -12dB                      2359Z MA", "K1TTT",
       21'074'000, "PY2XX", "FT8 -12dB", "2359Z", "MA"},
      {"CC Cluster, skimmer",
       "DX de DL8LAS-#:   7012.10 OH2BH        CW 22 dB 28 WPM CQ             0001Z JO43",
       "DL8LAS-#", 7'012'100, "OH2BH", "CW 22 dB 28 WPM CQ", "0001Z", "JO43"},
      {"no comment",
       "DX de N0AX:       1830.0  3B8CF                                             2200Z", "N0AX",
       1'830'000, "3B8CF", "", "2200Z", ""},
      {"lower case, portable", "DX de ea5ab:  28495.5 vp8/g4xyz usb  1010z", "EA5AB", 28'495'500,
       "VP8/G4XYZ", "usb", "1010Z", ""},
      {"a time in the comment", "DX de W3LPL:    14195.0  K1A  QSX 1234Z then up   1530Z", "W3LPL",
       14'195'000, "K1A", "QSX 1234Z then up", "1530Z", ""},
  };
  for (const SpotCase& c : cases) {
    std::optional<Spot> s = parseSpotLine(c.line);
    // ASSERT, since the lines below dereference s; a refused line ends the whole test.
    ASSERT_TRUE(s) << c.program;
    EXPECT_EQ(s->spotter, c.spotter) << c.program;
    EXPECT_EQ(s->hertz, c.hertz) << c.program;
    EXPECT_EQ(s->dx, c.dx) << c.program;
    EXPECT_EQ(s->comment, c.comment) << c.program;
    EXPECT_EQ(s->time, c.time) << c.program;
    EXPECT_EQ(s->spotterPlace, c.place) << c.program;
  }
}

TEST(ClusterLine, OtherLinesAndBrokenSpotsAreNoSpots) {
  // Most of the spot-like lines spoil a single part, so that one check alone must refuse them.
  // "99999999999" has eleven digits and stops at the tenth; "14025.0001" stops at its fourth
  // decimal.
  const char* lines[] = {
      "WWV de W0MU <18>:   SFI=156, A=8, K=2, No Storms -> No Storms",
      "To ALL de K1ABC: anyone hear the 10 m opening?",
      "K1ABC de W1AW: hi Bob",
      "W1AW de GB7DJK  5-Jan-2027 0245Z dxspider >",
      "DX de W1AW:      14025.0  JA1XYZ       CW up 1",                     // no time
      "DX de W1AW       14025.0  JA1XYZ       CW                   1234Z",  // no colon
      "DX de :          14025.0  JA1XYZ       CW                   1234Z",  // no spotter
      "DX de W1AW:      14O25.0  JA1XYZ       CW                   1234Z",  // letter O
      "DX de W1AW:      14025.0  JA1?XYZ      CW                   1234Z",  // no call
      "DX de W1AW:      14025.0  JA1XYZ       CW                   2534Z",  // no hour 25
      "DX de W1AW:      14025.0001  JA1XYZ    CW                   1234Z",  // finer than 1 Hz
      "DX de W1AW:      99999999999  JA1XYZ   CW                   1234Z",  // absurd
      "DX de",
      "",
  };
  for (const char* line : lines) EXPECT_FALSE(parseSpotLine(line)) << line;
}

TEST(ClusterLine, ALongCommentIsCut) {
  // The time after the 3000 letters must still be found: the cut to 64 comes only when the Spot is
  // filled, after the line has been taken apart.
  std::string line = "DX de W1AW: 14025.0 JA1XYZ " + std::string(3000, 'x') + " 1234Z";
  std::optional<Spot> s = parseSpotLine(line);
  ASSERT_TRUE(s);
  EXPECT_EQ(s->comment, std::string(64, 'x'));
}

}  // namespace
}  // namespace spot
