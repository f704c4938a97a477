/*
 * Builds the 21 title rows as plain strings and prints them. build lays the rules, the banner and
 * the centred lines into an array of 80-character rows, titleRows keeps that array for the life of
 * the program, and drawTitleScreen copies it to the video page. Row numbers inside the array count
 * from 0, while those on the screen count from 1.
 */
#include "screen/title_screen.h"

#include <string_view>

#include "screen/drawing.h"

namespace screen {

namespace {

constexpr int kWidth = 80;

// Five-by-five letters; each dot becomes two block characters, so the letters keep
// their shape on a screen whose cells are twice as tall as wide.
constexpr std::array<std::array<std::string_view, 5>, 6> kLetters = {{
    {"#...#", "#...#", "#...#", ".#.#.", "..#.."},  // V
    {".###.", "#...#", "#####", "#...#", "#...#"},  // A
    {"####.", "#...#", "####.", "#..#.", "#...#"},  // R
    {"#...#", "##..#", "#.#.#", "#..##", "#...#"},  // N
    {"#####", "#....", "####.", "#....", "#####"},  // E
    {"#....", "#....", "#....", "#....", "#####"},  // L
}};
constexpr int kLetterWidth = 10;
constexpr int kLetterGap = 2;
// 6 * 10 + 5 * 2 = 70 columns, so the banner starts at column index (80 - 70) / 2 = 5.
constexpr int kBannerWidth = 6 * kLetterWidth + 5 * kLetterGap;
constexpr int kBannerLeft = (kWidth - kBannerWidth) / 2;  // from 0
constexpr int kBannerTop = 3;                             // row index from 0

// Text longer than the row is cut to 80 characters. An odd blank left over goes to the right: 33
// characters start at index 23, with 24 blanks after them.
std::string centred(std::string_view s) {
  std::string row(kWidth, ' ');
  std::size_t n = std::min<std::size_t>(s.size(), kWidth);
  row.replace((kWidth - n) / 2, n, s.substr(0, n));
  return row;
}

std::string rule(char c) {
  std::string row(kWidth, ' ');
  row.replace(2, kWidth - 4, std::string(kWidth - 4, c));
  return row;
}

// The banner, with a shaded shadow one row down and one column right of every block.
void drawBanner(std::array<std::string, kTitleRows>& rows) {
  auto put = [&](int r, int c, char ch, bool onlyBlank) {
    if (r < 0 || r >= kTitleRows || c < 0 || c >= kWidth) return;
    char& cell = rows[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)];
    if (!onlyBlank || cell == ' ') cell = ch;
  };
  // The shadow of all the letters goes down first and the blocks second, because put overwrites
  // whatever is there. In a single pass a dot's shadow could cover a block already drawn to its
  // lower right.
  for (int pass = 0; pass < 2; ++pass) {
    bool shadow = pass == 0;
    for (std::size_t letter = 0; letter < kLetters.size(); ++letter) {
      int left = kBannerLeft + static_cast<int>(letter) * (kLetterWidth + kLetterGap);
      for (int y = 0; y < 5; ++y) {
        std::string_view dots = kLetters[letter][static_cast<std::size_t>(y)];
        for (int x = 0; x < 5; ++x) {
          if (dots[static_cast<std::size_t>(x)] != '#') continue;
          for (int half = 0; half < 2; ++half) {
            int c = left + 2 * x + half;
            if (shadow)
              put(kBannerTop + y + 1, c + 1, cp437::kLightShade, false);
            else
              put(kBannerTop + y, c, cp437::kFullBlock, false);
          }
        }
      }
    }
  }
}

std::array<std::string, kTitleRows> build() {
  std::array<std::string, kTitleRows> rows;
  rows.fill(std::string(kWidth, ' '));
  rows[1] = rule(cp437::kLowerHalf);
  drawBanner(rows);
  rows[10] = rule(cp437::kUpperHalf);
  rows[12] = centred("Varnel");
  rows[14] = centred("Keyboard control for the TS-940S");
  rows[17] = centred("F1 to F10 run the commands named on the bottom line");
  rows[18] = centred(
      "\x18 \x19 tune the frequency     \x1B \x1A RIT/XIT offset     PgDn transmit/receive");
  return rows;
}

}  // namespace

const std::array<std::string, kTitleRows>& titleRows() {
  // Built on the first call and shared afterwards, so the returned reference stays valid.
  static const std::array<std::string, kTitleRows> rows = build();
  return rows;
}

void drawTitleScreen(platform::Video& video, ScreenState& state) {
  (void)state;
  const auto& rows = titleRows();
  for (int r = 0; r < kTitleRows; ++r) printAt(video, r + 1, 1, rows[static_cast<std::size_t>(r)]);
}

}  // namespace screen
