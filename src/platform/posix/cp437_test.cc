/*
 * Checks the code page 437 tables in both directions, and the substitutes for terminals without
 * UTF-8. Sample glyphs pin the table to known characters, while loops over the byte range catch
 * gaps and duplicates.
 */
#include "platform/posix/cp437.h"

#include <gtest/gtest.h>

#include <string>

namespace platform::posix {
namespace {

TEST(Cp437Test, GlyphsOfTheScreen) {
  struct {
    std::uint8_t byte;
    char32_t glyph;
  } const cases[] = {
      {0xC9, U'╔'}, {0xBB, U'╗'}, {0xCD, U'═'}, {0xBA, U'║'}, {0xC4, U'─'}, {0xB3, U'│'},
      {0xDB, U'█'}, {0xB1, U'▒'}, {0x15, U'§'}, {0x18, U'↑'}, {0x19, U'↓'}, {0x10, U'►'},
      {0x01, U'☺'}, {0x7F, U'⌂'}, {'A', U'A'},  {' ', U' '},  {0x00, U' '}, {0xE1, U'ß'},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(cp437::toUnicode(c.byte), c.glyph) << "byte " << int{c.byte};
  }
}

TEST(Cp437Test, EveryByteHasOneGlyphAndRoundTrips) {
  // Two bytes sharing a glyph could not both come back as themselves, so the round trip also
  // proves the upper 128 glyphs distinct.
  for (int b = 0x80; b < 0x100; ++b) {
    auto byte = static_cast<std::uint8_t>(b);
    EXPECT_EQ(cp437::fromUnicode(cp437::toUnicode(byte)), byte) << "byte " << b;
  }
  EXPECT_EQ(cp437::fromUnicode(U'x'), 'x');
  EXPECT_EQ(cp437::fromUnicode(U'€'), std::nullopt);
}

TEST(Cp437Test, FallbackStaysAscii) {
  // The acs_map letters a fallback may name; any other letter would index a shape that is not
  // expected here.
  const std::string acsLetters = "lmkjtuvwqxn`afg~,+.-hi0ospryz{|}";
  for (int b = 0; b < 0x100; ++b) {
    auto f = cp437::fallback(static_cast<std::uint8_t>(b));
    EXPECT_GE(f.ascii, 0x20) << "byte " << b;
    EXPECT_LT(f.ascii, 0x7F) << "byte " << b;
    // Zero means the line-drawing set has no such shape, so there is no letter to look up.
    if (f.acs) {
      EXPECT_NE(acsLetters.find(f.acs), std::string::npos) << "byte " << b;
    }
  }
  for (int b = 0x20; b < 0x7F; ++b)
    EXPECT_EQ(cp437::fallback(static_cast<std::uint8_t>(b)).ascii, b);
  EXPECT_EQ(cp437::fallback(0xC9).acs, 'l');  // ╔ as the line-drawing upper left corner
  EXPECT_EQ(cp437::fallback(0xC9).ascii, '+');
  EXPECT_EQ(cp437::fallback(0xC4).ascii, '-');
  EXPECT_EQ(cp437::fallback(0xBA).ascii, '|');
  EXPECT_EQ(cp437::fallback(0xDB).ascii, '#');
}

}  // namespace
}  // namespace platform::posix
