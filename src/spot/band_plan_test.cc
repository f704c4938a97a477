/*
 * Checks the mode choice with a table of frequencies and comments, then the band lookups and the
 * tuning range at their edges. The table rows go through chooseMode one by one, and the three
 * fields of the result are compared. The checks are EXPECTs, so a row that fails is reported with
 * its frequency and comment and the remaining rows still run.
 */
#include "spot/band_plan.h"

#include <gtest/gtest.h>

namespace spot {
namespace {

TEST(BandPlan, TheModeComesFromTheCommentElseFromThePartOfTheBand) {
  struct Case {
    std::int64_t hertz;
    const char* comment;
    const char* rigMode;
    const char* spoken;
    Kind kind;
  };
  // Some rows set the comment against the band plan: 14'020'000 lies in the CW portion, yet "SSB"
  // in the comment wins and gives USB. "tnx" names no mode, so 3'510'000 is judged by the plan
  // and, being below 3'570'000, is CW.
  const Case cases[] = {
      // named in the comment
      {14'025'000, "cw up 1", "CW", "CW", Kind::Cw},
      {14'074'000, "FT8 -12dB", "USB", "FT8", Kind::Digital},
      {7'047'500, "ft4", "USB", "FT4", Kind::Digital},
      {14'080'000, "RTTY contest", "RTTY", "RTTY", Kind::Digital},
      {14'070'500, "PSK31 cq", "USB", "PSK31", Kind::Digital},
      {3'790'000, "SSB 59", "LSB", "SSB", Kind::Phone},
      {21'300'000, "ssb", "USB", "SSB", Kind::Phone},
      {7'150'000, "USB? odd", "USB", "USB", Kind::Phone},
      {29'600'000, "FM repeater", "FM", "FM", Kind::Phone},
      {14'020'000, "QSX SSB 14195", "USB", "SSB", Kind::Phone},  // the first mode word counts
      // from the band plan
      {1'822'000, "", "CW", "CW", Kind::Cw},
      {1'840'000, "", "USB", "digital", Kind::Digital},
      {1'850'000, "", "LSB", "SSB", Kind::Phone},
      {3'510'000, "tnx", "CW", "CW", Kind::Cw},
      {3'580'000, "", "USB", "digital", Kind::Digital},
      {3'700'000, "", "LSB", "SSB", Kind::Phone},
      {7'010'000, "", "CW", "CW", Kind::Cw},
      {7'200'000, "", "LSB", "SSB", Kind::Phone},
      {10'110'000, "", "CW", "CW", Kind::Cw},
      {10'140'000, "", "USB", "digital", Kind::Digital},  // 30 m has no phone
      {14'099'000, "", "USB", "digital", Kind::Digital},
      {14'200'000, "", "USB", "SSB", Kind::Phone},
      {18'075'000, "", "CW", "CW", Kind::Cw},
      {18'130'000, "", "USB", "SSB", Kind::Phone},
      {21'020'000, "", "CW", "CW", Kind::Cw},
      {24'950'000, "", "USB", "SSB", Kind::Phone},
      {28'020'000, "", "CW", "CW", Kind::Cw},
      {28'500'000, "", "USB", "SSB", Kind::Phone},
      // outside the amateur bands: phone by the sideband rule
      {5'357'000, "", "LSB", "SSB", Kind::Phone},
      {15'400'000, "", "USB", "SSB", Kind::Phone},
  };
  for (const Case& c : cases) {
    ModeChoice m = chooseMode(c.hertz, c.comment);
    // rigMode and spoken are std::string in the result, so the text is compared and not the
    // pointers.
    EXPECT_EQ(m.rigMode, c.rigMode) << c.hertz << " " << c.comment;
    EXPECT_EQ(m.spoken, c.spoken) << c.hertz << " " << c.comment;
    EXPECT_EQ(m.kind, c.kind) << c.hertz << " " << c.comment;
  }
}

TEST(BandPlan, BandsAndTheRadiosRange) {
  EXPECT_EQ(bandOf(14'025'000)->key, 5);
  // The lowest hertz of the first band and, next, the highest of the last: both limits are
  // inclusive.
  EXPECT_EQ(bandOf(1'800'000)->key, 1);
  EXPECT_EQ(bandOf(29'700'000)->key, 9);
  EXPECT_EQ(bandOf(5'357'000), nullptr);
  // name is a plain char pointer, so the text needs STREQ.
  EXPECT_STREQ(bandOfKey(4)->name, "30 m");
  // Keys start at 1, so 0 finds no band.
  EXPECT_EQ(bandOfKey(0), nullptr);
  // Each end of the range is tried on both sides: 30'000 and 29'999'999 are in, one hertz further
  // out is not.
  EXPECT_FALSE(tunable(29'999));
  EXPECT_TRUE(tunable(30'000));
  EXPECT_TRUE(tunable(29'999'990));
  EXPECT_TRUE(tunable(29'999'999));  // the radio's own top, to the hertz
  EXPECT_FALSE(tunable(30'000'000));
  EXPECT_FALSE(tunable(144'300'000));
}

}  // namespace
}  // namespace spot
