/*
 * Checks how PC colour numbers and attribute bytes turn into curses colours and cell styles on
 * terminals with 16, 8 or no colours, and how colour pairs are handed out. The style tests call
 * styleFor with a chosen colour count, and the pair test records requests through a callback, so
 * no curses screen is started. One test runs the installer's own schemes through the config code
 * to see that their highlights survive without colour.
 */
#include "platform/posix/colour_map.h"

#include <curses.h>
#include <gtest/gtest.h>

#include <vector>

#include "files/config_record.h"

namespace platform::posix {
namespace {

TEST(ColourMapTest, SwapsBlueAndRed) {
  // Indexed by PC colour. The PC has blue in bit 0 and red in bit 2, curses the other way round,
  // so PC 1 must give COLOR_BLUE (4) and PC 4 COLOR_RED (1), while green, magenta, black and white
  // stay put.
  const short expected[16] = {
      COLOR_BLACK,     COLOR_BLUE,        COLOR_GREEN,      COLOR_CYAN,
      COLOR_RED,       COLOR_MAGENTA,     COLOR_YELLOW,     COLOR_WHITE,
      8 + COLOR_BLACK, 8 + COLOR_BLUE,    8 + COLOR_GREEN,  8 + COLOR_CYAN,
      8 + COLOR_RED,   8 + COLOR_MAGENTA, 8 + COLOR_YELLOW, 8 + COLOR_WHITE};
  for (int pc = 0; pc < 16; ++pc) EXPECT_EQ(cursesColour(pc), expected[pc]) << "PC colour " << pc;
}

TEST(ColourMapTest, BrightColoursOnSixteenAndEightColourTerminals) {
  // Yellow (14) on bright blue (9).
  CellStyle rich = styleFor(0x9E, 16);
  EXPECT_EQ(rich.foreground, 8 + COLOR_YELLOW);
  EXPECT_EQ(rich.background, 8 + COLOR_BLUE);
  EXPECT_FALSE(rich.bold);

  // With 8 colours the bright foreground 14 becomes 6 plus bold. The background has no such
  // attribute to carry its brightness, so 9 drops to plain blue.
  CellStyle poor = styleFor(0x9E, 8);
  EXPECT_EQ(poor.foreground, COLOR_YELLOW);
  EXPECT_TRUE(poor.bold);
  EXPECT_EQ(poor.background, COLOR_BLUE);

  CellStyle plain = styleFor(0x14, 8);  // red on blue, nothing bright
  EXPECT_EQ(plain.foreground, COLOR_RED);
  EXPECT_EQ(plain.background, COLOR_BLUE);
  EXPECT_FALSE(plain.bold);

  CellStyle mono = styleFor(0x70, 0);  // black on white without colour: reversed
  EXPECT_TRUE(mono.reverse);
  EXPECT_FALSE(styleFor(0x07, 0).reverse);
}

// Without colours, each scheme the installer offers, in either highlight style, still
// shows its highlight apart from the normal colours around it.
TEST(ColourMapTest, WithoutColourEveryHighlightStandsOut) {
  // Packs the pair as a PC attribute byte, background in the high four bits: 7 behind 0 gives
  // 0x70. Only the three attributes are compared, since they are all a terminal without colour can
  // show.
  auto look = [](const files::ColourPair& pair) {
    CellStyle s = styleFor(static_cast<std::uint8_t>(pair.background << 4 | pair.foreground), 0);
    return std::vector<bool>{s.reverse, s.bold, s.underline};
  };
  for (const files::ColourScheme& scheme : files::colourSchemes) {
    for (const char* style : {"1", "2"}) {  // reverse video, intensity
      SCOPED_TRACE(std::string(scheme.name) + ", highlight style " + style);
      files::ConfigValues v = files::deriveConfigValues(
          files::installerConfigRecord("1", "DEFAULT", "", scheme, style, "1"));
      EXPECT_NE(look(v.normalColours), look(v.emphasisColours));
    }
  }
}

TEST(ColourMapTest, PairsAreMadeOnceAndRunOutToPairZero) {
  std::vector<std::vector<short>> made;
  // The limit of 3 counts pair 0, which curses keeps for the default colours, so two pairs can be
  // made.
  ColourPairs pairs(3, [&](short pair, short fg, short bg) {
    made.push_back({pair, fg, bg});
    return true;
  });
  EXPECT_EQ(pairs.pairFor(COLOR_YELLOW, COLOR_BLUE), 1);
  EXPECT_EQ(pairs.pairFor(COLOR_WHITE, COLOR_BLACK), 2);
  EXPECT_EQ(pairs.pairFor(COLOR_YELLOW, COLOR_BLUE), 1);
  EXPECT_EQ(pairs.pairFor(COLOR_RED, COLOR_BLACK), 0);  // only pairs 1 and 2 exist
  // Neither the repeated request nor the one that found no room reached the callback.
  EXPECT_EQ(made, (std::vector<std::vector<short>>{{1, COLOR_YELLOW, COLOR_BLUE},
                                                   {2, COLOR_WHITE, COLOR_BLACK}}));
  pairs.reset();
  EXPECT_EQ(pairs.pairFor(COLOR_RED, COLOR_BLACK), 1);
}

}  // namespace
}  // namespace platform::posix
