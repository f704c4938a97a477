/*
 * Checks the text functions at the edges of their input: positions outside the text, missing or
 * unreadable digits, numbers too large or too small for their type, and texts longer than the
 * wanted width. Positions count from 1, which leaves 0 free to mean "not found" in find. The tests
 * call the functions on literals and share no state, so they can run in any order.
 */
#include "text/basic_text.h"

#include <string>

#include <gtest/gtest.h>

namespace text {
namespace {

TEST(BasicText, CutsNeverReadPastTheEnd) {
  // A start below 1 counts as 1 and the length is not shortened for it: from -5 with length 1 the
  // result is "I", not an empty text.
  struct Case {
    long pos, len;
    const char* expected;
  } cases[] = {
      {1, 2, "IF"}, {3, 3, "000"}, {5, 10, "0"}, {6, 1, ""},  {100, 5, ""},
      {0, 2, "IF"}, {-5, 1, "I"},  {2, 0, ""},   {2, -1, ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(mid("IF000", c.pos, c.len), c.expected) << c.pos << "," << c.len;
  EXPECT_EQ(left("abc", 5), "abc");
  EXPECT_EQ(left("abc", -1), "");
  EXPECT_EQ(right("abc", 2), "bc");
  EXPECT_EQ(right("abc", 9), "abc");
  EXPECT_EQ(midToEnd("abcdef", 4), "def");
  EXPECT_EQ(midToEnd("abc", 9), "");
  EXPECT_EQ(charAt("abc", 3), 'c');
  EXPECT_EQ(charAt("abc", 4), '\0');
  EXPECT_EQ(charAt("abc", 0), '\0');
}

TEST(BasicText, DigitsBlankOrGarbageCountAsZero) {
  EXPECT_EQ(digitAt("IF7", 3), 7);
  EXPECT_EQ(digitAt("IF ", 3), 0);
  EXPECT_EQ(digitAt("IFx", 3), 0);
  EXPECT_EQ(digitAt("IF", 3), 0);
}

TEST(BasicText, DecimalValueTakesTheLongestLeadingNumber) {
  struct Case {
    const char* text;
    double value;
  } cases[] = {
      {"14.275", 14.275},
      {"  7.05", 7.05},
      {"-500", -500},
      {"+0120", 120},
      {"12abc", 12},
      {"abc", 0},
      {"", 0},
      {".5", 0.5},
      {"1.2.3", 1.2},
      {"00014250000", 14250000},
  };
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(decimalValue(c.text), c.value) << c.text;
  EXPECT_EQ(integerValue("-0500"), -500);
  EXPECT_EQ(integerValue("00014250000;"), 14250000);
  EXPECT_EQ(integerValue("x1"), 0);
  // Both numbers lie above the largest signed 64-bit integer, about 9.22e18, so they must end on
  // the same value instead of wrapping to two different ones.
  EXPECT_EQ(integerValue("99999999999999999999999"), integerValue("9999999999999999999"));
  // Past the range of a double: as large or as small as it gets, and no exception.
  EXPECT_GT(decimalValue("6" + std::string(400, '0')), 1e300);
  EXPECT_EQ(decimalValue("0." + std::string(400, '0') + "1"), 0.0);
}

TEST(BasicText, Padding) {
  EXPECT_EQ(padRight("ab", 4), "ab  ");
  EXPECT_EQ(padRight("abcdef", 4), "abcdef");
  // Unlike padRight just above, fitRight also cuts, so its result has exactly the asked width.
  EXPECT_EQ(fitRight("abcdef", 4), "abcd");
  EXPECT_EQ(fitRight("ab", 4, '.'), "ab..");
  EXPECT_EQ(padLeft("7", 3, '0'), "007");
  EXPECT_EQ(trimRight("AB  "), "AB");
  EXPECT_EQ(trimLeft("  AB "), "AB ");
  EXPECT_EQ(upper("default"), "DEFAULT");
  EXPECT_EQ(decimalText(-12), "-12");
  // Three blanks and then names of three characters each: position 19 is slot (19 - 1) / 3 = 6,
  // counted from 0.
  EXPECT_EQ(find("   LSBUSBCW FM AM FSK", "FSK"), 19);
  EXPECT_EQ(find("abc", "x"), 0);
  // The search starts at position 2, but the result still counts from the start of the whole text.
  EXPECT_EQ(find("abcabc", "abc", 2), 4);
}

}  // namespace
}  // namespace text
