/*
 * Builds the title page as plain rows of text and then prints it. The pixel pictures are packed
 * two rows into one by halfBlocks, and place lays them and the framed note over blank rows of full
 * width. titleRows needs no screen, so the layout can be examined by itself; showTitleScreen adds
 * the colours, the banner and the wait for a key.
 */
#include "installer/title_screen.h"

#include <string_view>

#include "text/basic_text.h"

namespace installer {

namespace {

// The logo is drawn as pixels, two to a character cell with the half blocks, so that its
// pixels come out square. '#' is lit.
// clang-format off
constexpr std::array<std::string_view, 14> kDigits{
    " ######        ##    ###### ",
    "########      ###   ########",
    "##    ##     ####   ##    ##",
    "##    ##    ## ##   ##   ###",
    "##    ##   ##  ##   ##  ####",
    "##    ##  ##   ##   ## ## ##",
    "########  ########  ####  ##",
    " #######  ########  ###   ##",
    "      ##       ##   ##    ##",
    "      ##       ##   ##    ##",
    "      ##       ##   ##    ##",
    "##    ##       ##   ##    ##",
    "########       ##   ########",
    " ######        ##    ###### ",
};
// clang-format on

// clang-format off
constexpr std::array<std::string_view, 8> kName{
    "#   #  ##  ###  #   # #### #   ",
    "#   # #  # #  # ##  # #    #   ",
    "#   # #  # #  # # # # #    #   ",
    " # #  #### ###  #  ## ###  #   ",
    " # #  #  # # #  #   # #    #   ",
    "  #   #  # #  # #   # #    #   ",
    "  #   #  # #  # #   # #### ####",
    "                               ",
};
// clang-format on

constexpr char kFull = '\xDB', kUpper = '\xDF', kLower = '\xDC';
// The logo has columns 1 to 32, directly left of the box at column 33.
constexpr int kLogoWidth = 32;
constexpr int kBoxLeft = 33, kBoxRight = 80;
// Both sides are taken off: 80 - 33 - 1 leaves 46 columns for text.
constexpr std::size_t kBoxInside = kBoxRight - kBoxLeft - 1;

// The box's lines by row (2 to 19), centred between its sides.
constexpr std::array<std::string_view, 18> kBoxLines{
    "THE VARNEL",
    "Version 2.00",
    "",
    "Installation Program",
    "",
    "Before you use the Varnel, it must be",
    "installed for your particular equipment",
    "setup and preferences.",
    "",
    "The installation asks which communications",
    "port (1 or 2) connects your TS-940S, and",
    "how you prefer the display to look.  You",
    "may choose whether transmit control from",
    "the keyboard is available, and you may",
    "store your TS-940S memories into a Varnel",
    "file.",
    "",
    "Varnel Radio Software",
};

// Rounds up, so an odd last pixel row still gets a text row: 14 pixel rows give 7, and 8 give 4.
template <std::size_t N>
std::array<std::string, (N + 1) / 2> halfBlocks(const std::array<std::string_view, N>& pixels) {
  std::array<std::string, (N + 1) / 2> rows{};
  for (std::size_t r = 0; r < rows.size(); ++r) {
    std::string_view top = pixels[2 * r];
    // With an odd N the last row has no partner; the empty view makes its lower half unlit.
    std::string_view bottom = 2 * r + 1 < N ? pixels[2 * r + 1] : std::string_view{};
    for (std::size_t c = 0; c < top.size(); ++c) {
      bool up = top[c] == '#';
      bool down = c < bottom.size() && bottom[c] == '#';
      // For '#' above a blank this gives the upper half block, for a blank above '#' the lower
      // one.
      rows[r] += up && down ? kFull : up ? kUpper : down ? kLower : ' ';
    }
  }
  return rows;
}

// The column counts from 1 and must not be 0. Text past the end of the row is dropped, so a row
// never grows beyond its width.
void place(std::string& row, std::size_t column, std::string_view what) {
  for (std::size_t i = 0; i < what.size() && column - 1 + i < row.size(); ++i)
    row[column - 1 + i] = what[i];
}

// An odd remainder goes to the right: "Varnel Radio Software" has 21 characters, so 46 columns
// leave 12 blanks before it and 13 after. A line that is too long starts at the left edge.
std::string centred(std::string_view line, std::size_t width) {
  std::size_t before = line.size() < width ? (width - line.size()) / 2 : 0;
  return text::fitRight(text::repeat(' ', before) + std::string(line), width);
}

}  // namespace

std::array<std::string, kTitleRows> titleRows() {
  std::array<std::string, kTitleRows> rows;
  // place only overwrites existing characters, so the rows need their full width first.
  for (std::string& row : rows) row.assign(platform::kColumns, ' ');

  // Logo: the digits from row 3, the name under them, a rule beneath.
  const auto digits = halfBlocks(kDigits);
  // Index 2 is screen row 3, so the seven rows of digits fill rows 3 to 9.
  for (std::size_t r = 0; r < digits.size(); ++r) place(rows[2 + r], 3, digits[r]);
  const auto name = halfBlocks(kName);
  // The four rows of the name fill screen rows 12 to 15.
  for (std::size_t r = 0; r < name.size(); ++r) place(rows[11 + r], 1, name[r]);
  place(rows[16], 2, text::repeat(kLower, kLogoWidth - 2));

  // The box on the right, rows 1 to 20.
  std::string run = text::repeat('\xCD', kBoxInside);
  place(rows[0], kBoxLeft, "\xD5" + run + "\xB8");
  // Index r is screen row r + 1, and kBoxLines starts at row 2, hence r - 1. The bound of 19
  // matches its 18 lines; a line added there needs the bottom edge moved too.
  for (std::size_t r = 1; r < 19; ++r) {
    place(rows[r], kBoxLeft,
          std::string("\xB3").append(centred(kBoxLines[r - 1], kBoxInside)).append("\xB3"));
  }
  place(rows[19], kBoxLeft, "\xD4" + run + "\xBE");

  rows[20].assign(platform::kColumns, kFull);
  return rows;
}

void showTitleScreen(Dialogue& dialogue) {
  dialogue.clearScreen();
  dialogue.setBrightColour();
  const auto rows = titleRows();
  for (std::size_t r = 0; r < rows.size(); ++r)
    dialogue.printAt(static_cast<int>(r) + 1, 1, rows[r]);

  dialogue.setNormalColour();
  // The frame goes first, since the two banner lines are printed inside it at rows 23 and 24.
  dialogue.drawScreenBox(22, platform::kRows, 1, platform::kColumns);
  dialogue.setBrightColour();
  dialogue.printAt(23, 3,
                   "**************** Press any key to continue installation ********************");
  // 30 + 16 + 30 characters from column 3 end at column 78, clear of the frame's right side.
  dialogue.printAt(24, 3, text::repeat('*', 30) + " of the Varnel. " + text::repeat('*', 30));
  dialogue.setNormalColour();
  dialogue.beep();
  dialogue.waitAnyKey();
}

}  // namespace installer
