/*
 * Turns eleven rows of letter-coded art into CP437 text once, keeps that text for the rest of the
 * run and prints it at a fixed place. Drawing picks no colour, so the emblem takes whatever pair
 * is current.
 */
#include "screen/emblem.h"

#include "screen/drawing.h"

namespace screen {

namespace {

// B full block, H/h upper/lower half, 1 2 3 light/medium/dark shade.
constexpr std::array<std::string_view, 11> kArt = {
    "123BBBBBBBB321", "              ", "BHHB B  B BHHB", "B  B B  B B  B",
    "hhhB BhhB B  B", "   B    B B  B", "hhhB    B BhhB", "              ",
    "  V A R N E L ", "              ", "123BBBBBBBB321",
};

char toCp437(char c) {
  switch (c) {
    case 'B': return cp437::kFullBlock;
    case 'H': return cp437::kUpperHalf;
    case 'h': return cp437::kLowerHalf;
    case '1': return cp437::kLightShade;
    case '2': return cp437::kMediumShade;
    case '3': return cp437::kDarkShade;
    // Spaces take this path, so gaps in the art stay blank.
    default: return c;
  }
}

std::array<std::string, 11> build() {
  std::array<std::string, 11> rows;
  for (std::size_t i = 0; i < kArt.size(); ++i) {
    // The name row is plain text; only the art rows go through the legend.
    for (char c : kArt[i]) rows[i] += (i == 8) ? c : toCp437(c);
  }
  return rows;
}

}  // namespace

const std::array<std::string_view, 11>& emblemRows() {
  // Built on the first call. The strings come before the views because the views point into them,
  // and both are static, so the returned views stay valid after the call.
  static const std::array<std::string, 11> text = build();
  static const std::array<std::string_view, 11> views = [] {
    std::array<std::string_view, 11> v;
    for (std::size_t i = 0; i < v.size(); ++i) v[i] = text[i];
    return v;
  }();
  return views;
}

void drawEmblem(platform::Video& video) {
  const auto& rows = emblemRows();
  for (std::size_t i = 0; i < rows.size(); ++i)
    printAt(video, kEmblemTop + static_cast<int>(i), kEmblemColumn, rows[i]);
}

}  // namespace screen
