#include "spot/spot_view.h"

#include <array>

#include "spot/spot_words.h"
#include "text/basic_text.h"

namespace spot {
namespace {

constexpr int kPlain = 0x07, kBar = 0x1F, kCursor = 0x70, kKey = 0x30;
constexpr int kClusterRow = 22, kRadioRow = 23, kFilterRow = 24, kKeyRow = 25;

struct KeyName {
  const char* key;
  const char* name;
};
constexpr std::array<KeyName, 8> kKeyNames{{
    {"Enter", "Tune"}, {"1-9", "Band"}, {"0", "All"}, {"c", "CW"},
    {"s", "Phone"},    {"d", "Digital"}, {"/", "Call"}, {"q", "Quit"},
}};

void put(platform::Video& video, int row, int attr, const std::string& text) {
  video.setColour(attr & 0x0F, attr >> 4);
  video.locate(row, 1);
  video.print(text::fitRight(text, platform::kColumns));
}

std::string keyRow() {
  std::string row;
  for (const KeyName& k : kKeyNames) row += std::string(k.key) + " " + k.name + "  ";
  return row;
}

}  // namespace

std::string filterWords(const Filter& filter) {
  const Band* band = bandOfKey(filter.bandKey);
  std::string words = band ? band->name : "All bands";
  bool all = filter.cw && filter.phone && filter.digital;
  if (!all) words += filter.cw ? ", CW only" : filter.phone ? ", phone only" : ", digital only";
  if (!filter.call.empty()) words += ", calls with " + filter.call;
  return words;
}

void drawSpotScreen(platform::Video& video, const SpotScreen& screen, const SpotList& spots,
                    const std::vector<std::size_t>& shown) {
  put(video, 1, kBar, " varnspot  " + screen.status);
  put(video, 2, kPlain, columnHeads());
  for (std::size_t i = 0; i < kListRows; ++i) {
    std::size_t index = screen.top + i;
    int row = static_cast<int>(kListTop + i);
    if (index >= shown.size()) {
      put(video, row, kPlain, index == 0 ? "  No spots yet" : "");
      continue;
    }
    put(video, row, index == screen.cursor ? kCursor : kPlain,
        spotRow(spots.at(shown[index]), platform::kColumns));
  }
  put(video, kClusterRow, kPlain, "Cluster: " + screen.clusterLine);
  put(video, kRadioRow, kPlain, "Radio: " + screen.radioLine);
  std::string filterLine = screen.search ? "Call: " + *screen.search + "_   (Enter: show, Esc: leave)"
                                         : "Showing: " + filterWords(screen.filter) + "; " +
                                               std::to_string(shown.size()) + " of " +
                                               std::to_string(spots.size()) + " spots";
  put(video, kFilterRow, kPlain, filterLine);
  put(video, kKeyRow, kKey, keyRow());
  video.showCursor(false);
}

}  // namespace spot
