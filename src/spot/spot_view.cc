/*
 * Draws the whole screen from the state handed in and keeps nothing between calls. Rows are
 * numbered from 1 and each text goes through put, which fits it to the terminal's width. The list
 * is drawn from the top down, and the lines below it are placed by counting back from the last
 * row.
 */
#include "spot/spot_view.h"

#include <array>

#include "spot/spot_words.h"
#include "text/basic_text.h"

namespace spot {
namespace {

constexpr int kPlain = 0x07, kBar = 0x1F, kCursor = 0x70, kKey = 0x30;

struct KeyName {
  const char* key;
  const char* name;
};
constexpr std::array<KeyName, 8> kKeyNames{{
    {"Enter", "Tune"},
    {"1-9", "Band"},
    {"0", "All"},
    {"c", "CW"},
    {"s", "Phone"},
    {"d", "Digital"},
    {"/", "Call"},
    {"q", "Quit"},
}};

// Padding to the full width makes a short text also cover whatever a longer one left on that row.
void put(platform::FullScreen& cells, int row, int attr, const std::string& text) {
  cells.put(row, 1, text::fitRight(text, static_cast<std::size_t>(cells.columns())),
            static_cast<std::uint8_t>(attr));
}

std::string keyNames() {
  std::string row;
  for (const KeyName& k : kKeyNames) row += std::string(k.key) + " " + k.name + "  ";
  return row;
}

}  // namespace

std::string filterWords(const Filter& filter) {
  const Band* band = bandOfKey(filter.bandKey);
  std::string words = band ? band->name : "All bands";
  bool all = filter.cw && filter.phone && filter.digital;
  // One mode is named: CW is looked at first, then phone, and digital is what remains.
  if (!all) words += filter.cw ? ", CW only" : filter.phone ? ", phone only" : ", digital only";
  if (!filter.call.empty()) words += ", calls with " + filter.call;
  return words;
}

void drawSpotScreen(platform::FullScreen& cells, const SpotScreen& screen, const SpotList& spots,
                    const std::vector<std::size_t>& shown) {
  const int rows = cells.rows();
  // With 25 rows these are 22, 23, 24 and 25. The list takes 18 rows, 3 to 20, and row 21 stays
  // between them; a change here must agree with kRowsBelowList.
  const int clusterRow = rows - 3, radioRow = rows - 2, filterRow = rows - 1, keyRow = rows;
  put(cells, 1, kBar, " varnspot  " + screen.status);
  put(cells, 2, kPlain, columnHeads());
  for (std::size_t i = 0; i < listRows(rows); ++i) {
    std::size_t index = screen.top + i;
    int row = static_cast<int>(kListTop + i);
    // Rows past the last spot are still written, as blanks. Index 0 gets here only when nothing is
    // shown at all, which includes a filter that matches no spot.
    if (index >= shown.size()) {
      put(cells, row, kPlain, index == 0 ? "  No spots yet" : "");
      continue;
    }
    // The cursor and top count positions in shown, whose values are in turn indexes into spots.
    put(cells, row, index == screen.cursor ? kCursor : kPlain,
        spotRow(spots.at(shown[index]), static_cast<std::size_t>(cells.columns())));
  }
  put(cells, clusterRow, kPlain, "Cluster: " + screen.clusterLine);
  put(cells, radioRow, kPlain, "Radio: " + screen.radioLine);
  std::string filterLine = screen.search
                               ? "Call: " + *screen.search + "_   (Enter: show, Esc: leave)"
                               : "Showing: " + filterWords(screen.filter) + "; " +
                                     std::to_string(shown.size()) + " of " +
                                     std::to_string(spots.size()) + " spots";
  put(cells, filterRow, kPlain, filterLine);
  put(cells, keyRow, kKey, keyNames());
}

}  // namespace spot
