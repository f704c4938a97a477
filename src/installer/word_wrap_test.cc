/*
 * Pins down the exact break points of wrapLines with texts built around the 76-character limit.
 * Each case gives a text and the lines expected from it, and one loop compares them all.
 */
#include "installer/word_wrap.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace installer {
namespace {

// what names the case in the failure message.
struct WrapCase {
  const char* what;
  std::string text;
  std::vector<std::string> lines;
};

std::string run(char c, std::size_t n) { return std::string(n, c); }

// A space is accepted as a break only up to position 76 of its line, and the line ends before it,
// so a broken line has at most 75 characters. Only the last line, or a word cut hard, can reach
// 76.
TEST(WordWrap, CutsBeforeTheLastSpaceThatFits) {
  // With 73 letters and a full stop, the double space lies at 75 and 76: both are accepted and the
  // first stays on the line. One letter more moves them to 76 and 77, so the second begins the
  // next line.
  const std::vector<WrapCase> cases = {
      {"short text", "Press any key.", {"Press any key."}},
      {"empty text still takes a row", "", {""}},
      {"first question",
       "During this installation, you may select Varnel features, read TS-940S memories into "
       "a file, or do both.  Which would you like to do (default=1)?",
       {"During this installation, you may select Varnel features, read TS-940S",
        "memories into a file, or do both.  Which would you like to do (default=1)?"}},
      {"colour question, four lines",
       "You may choose color combinations of your preference.  For LCD displays, bear in mind "
       "that video is often reversed (white on black appears as black on white).  Which of the "
       "following color configurations do you want (default=1)?",
       {"You may choose color combinations of your preference.  For LCD displays,",
        "bear in mind that video is often reversed (white on black appears as black",
        "on white).  Which of the following color configurations do you want", "(default=1)?"}},
      {"a last line may be 76 long", run('a', 70) + " bbbbb", {run('a', 70) + " bbbbb"}},
      {"77 long breaks", run('a', 70) + " bbbbbb", {run('a', 70), "bbbbbb"}},
      {"a line before a break is at most 75", run('a', 75) + " bb", {run('a', 75), "bb"}},
      {"a space at 77 is too far", run('a', 74) + " b cc", {run('a', 74), "b cc"}},
      {"double space before the break stays at the line's end",
       run('x', 73) + ".  " + run('y', 10),
       {run('x', 73) + ". ", run('y', 10)}},
      {"double space across the break starts the next line",
       run('x', 74) + ".  " + run('y', 10),
       {run('x', 74) + ".", std::string(" ").append(run('y', 10))}},
      {"a trailing space is kept", "two words ", {"two words "}},
      {"a word longer than a line is cut", run('a', 80), {run('a', 76), run('a', 4)}},
      {"a 76-character word then a space", run('a', 76) + " b", {run('a', 76), " b"}},
  };
  for (const WrapCase& c : cases) EXPECT_EQ(wrapLines(c.text), c.lines) << c.what;
}

}  // namespace
}  // namespace installer
