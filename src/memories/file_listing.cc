/*
 * Finds the memory files in a folder, writes them out as a directory listing, and cuts such a
 * listing into screen pages. The writer and the page cutter are joined only by the text layout:
 * the number of header lines, the name in the first eight characters, and the leading blank of the
 * summary line. A change to one side has to be made on the other.
 */
#include "memories/file_listing.h"

#include "files/memory_record.h"
#include "text/basic_text.h"

namespace memories {

namespace {

constexpr int kFirstRow = 14;
constexpr int kRowsEnd = 23;  // lines stop before this row
// Has to equal the lines memoryFileListing writes before the first name.
constexpr std::size_t kHeaderLines = 4;

// Takes LF and CR LF alike. A line end at the very end of the text adds no empty line.
std::vector<std::string> linesOf(std::string_view text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string line(text.substr(start, end - start));
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(std::move(line));
    start = end + 1;
  }
  return lines;
}

}  // namespace

std::vector<std::string> memoryFileBaseNames(const platform::Folder& folder) {
  std::vector<std::string> names;
  for (const std::string& file : folder.list()) {
    std::size_t dot = file.find('.');
    // The first dot decides: "A.B.MRY" is left out because its extension would be ".B.MRY".
    if (dot == std::string::npos || dot == 0 || dot > 8) continue;
    if (text::upper(file.substr(dot)) != files::kMemoryFileExtension) continue;
    names.push_back(file.substr(0, dot));
  }
  return names;
}

std::string memoryFileListing(const platform::Folder& folder,
                              const std::vector<std::string>& baseNames) {
  const std::string eol = "\r\n";
  std::string out;
  out += eol;
  out += " Memory files of the Varnel" + eol;
  out += " Directory of " + folder.root().string() + eol;
  out += eol;
  for (const std::string& base : baseNames) {
    auto length = folder.length(files::memoryFileNameOf(base));
    // The padding keeps the extension out of the eight characters that listingPages shows.
    out += text::fitRight(base, 8) + " MRY" +
           text::padLeft(std::to_string(length ? *length : 0), 10) + eol;
  }
  // Right-aligned in nine columns, a count of up to eight digits starts with the blank that marks
  // the summary.
  out += text::padLeft(std::to_string(baseNames.size()), 9) + " File(s)" + eol;
  return out;
}

std::vector<ListingPage> listingPages(std::string_view listing) {
  std::vector<std::string> lines = linesOf(listing);
  std::vector<ListingPage> pages;
  std::size_t next = kHeaderLines;
  // Runs at least once, so even an empty listing gives a page. Eight files fill rows 14 to 21,
  // with the end text on row 23 and the key prompt on 24. Nine fill the page to row 22, and the
  // end text moves to row 15 of a second page.
  do {
    ListingPage page;
    int row = kFirstRow, column = 10;
    while (row < kRowsEnd && next < lines.size()) {
      std::string shown = text::left(lines[next++], 8);
      if (text::charAt(shown, 1) == ' ') {
        shown = "End of MRY file list";
        column = 3;
        ++row;
      }
      page.lines.push_back({row, column, shown});
      ++row;
    }
    page.pressKeyRow = row;
    pages.push_back(std::move(page));
  } while (next < lines.size());
  return pages;
}

}  // namespace memories
