#pragma once
// The listing of the List action. No command interpreter writes it here: the program
// writes "VARNEL1.DAT" itself in the layout of a DOS directory listing (four header
// lines, then a line per memory file with its base name in the first eight characters,
// then a summary line that starts with a blank), and reads it back page by page.

#include <string>
#include <string_view>
#include <vector>

#include "platform/folder.h"

namespace memories {

inline constexpr std::string_view kListingFileName = "VARNEL1.DAT";

// The memory files a typed name can open: a base name of one to eight characters
// without a ".", then ".MRY" in any letter case.
std::vector<std::string> memoryFileBaseNames(const platform::Folder& folder);

// The listing's text for these base names (lines end in CR LF, as DOS wrote them).
std::string memoryFileListing(const platform::Folder& folder,
                              const std::vector<std::string>& baseNames);

struct ListingLine {
  int row;
  int column;
  std::string text;
};
struct ListingPage {
  std::vector<ListingLine> lines;
  int pressKeyRow;  // "Press any key" goes here, column 7
};

// The pages of a listing as the lower-left panel shows them: rows 14 to 22 for the lines
// (an end text may reach row 23), the first eight characters of each line after the
// header at column 10, a summary line as "End of MRY file list" at column 3 after an
// empty row.
std::vector<ListingPage> listingPages(std::string_view listing);

}  // namespace memories
