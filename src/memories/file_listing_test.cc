/*
 * Checks how a directory listing of the memory files is cut into screen pages, how such a listing
 * is made from a real folder, and what the name check and the cleared channel text give. The
 * paging tests use made-up listings from one builder, while the folder test chains names, listing
 * and pages as the list action does.
 */
#include "memories/file_listing.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "memories/files_command.h"

namespace memories {
namespace {

// Numbering from 10 keeps each made-up name at six characters, which the pages pad to eight. The
// summary line says 12 whatever the argument, so the pages expected below follow the file lines
// and not that number.
std::string listingOf(int files) {
  std::string s = "\r\n Volume\r\n Directory\r\n\r\n";
  for (int i = 0; i < files; ++i) s += "FILE" + std::to_string(10 + i) + "   MRY       680\r\n";
  return s + "       12 File(s)\r\n";
}

TEST(ListingPages, NineLinesAPageThenTheEndText) {
  // Nine names fill rows 14 to 22. FILE19 and FILE20 go to rows 14 and 15 of the second page, row
  // 16 stays empty, and the end text stands on 17.
  auto pages = listingPages(listingOf(11));
  ASSERT_EQ(pages.size(), 2u);
  ASSERT_EQ(pages[0].lines.size(), 9u);
  EXPECT_EQ(pages[0].lines[0].row, 14);
  EXPECT_EQ(pages[0].lines[0].column, 10);
  EXPECT_EQ(pages[0].lines[0].text, "FILE10  ");
  EXPECT_EQ(pages[0].lines[8].row, 22);
  EXPECT_EQ(pages[0].lines[8].text, "FILE18  ");
  EXPECT_EQ(pages[0].pressKeyRow, 23);
  // The summary line leaves an empty row and stands at column 3.
  ASSERT_EQ(pages[1].lines.size(), 3u);
  EXPECT_EQ(pages[1].lines[1].text, "FILE20  ");
  EXPECT_EQ(pages[1].lines[2].row, 17);
  EXPECT_EQ(pages[1].lines[2].column, 3);
  EXPECT_EQ(pages[1].lines[2].text, "End of MRY file list");
  EXPECT_EQ(pages[1].pressKeyRow, 18);
}

TEST(ListingPages, EndTextMayReachRow23) {
  // Eight names take rows 14 to 21 and row 22 stays empty, so the end text still fits on 23.
  auto pages = listingPages(listingOf(8));
  ASSERT_EQ(pages.size(), 1u);
  ASSERT_EQ(pages[0].lines.size(), 9u);
  EXPECT_EQ(pages[0].lines[8].row, 23);
  EXPECT_EQ(pages[0].pressKeyRow, 24);
}

TEST(ListingPages, ShortOrEmptyListingsStillMakeAPage) {
  EXPECT_EQ(listingPages("").size(), 1u);
  EXPECT_TRUE(listingPages("").front().lines.empty());
  auto pages = listingPages(listingOf(0));
  ASSERT_EQ(pages[0].lines.size(), 1u);
  EXPECT_EQ(pages[0].lines[0].text, "End of MRY file list");
}

TEST(MemoryFileListing, WrittenListingReadsBackAsTheMemoryFiles) {
  char pattern[] = "/tmp/varnel-listing-XXXXXX";
  std::filesystem::path dir = mkdtemp(pattern);
  // A lower-case extension counts. A base name over eight characters, another extension and a
  // second dot each keep a file out.
  for (const char* name : {"DEFAULT.MRY", "other.mry", "LONGERNAME.MRY", "NOTES.TXT", "A.B.MRY"})
    std::ofstream(dir / name) << std::string(680, ' ');
  platform::Folder folder(dir);
  auto names = memoryFileBaseNames(folder);
  EXPECT_EQ(names, (std::vector<std::string>{"DEFAULT", "other"}));
  auto pages = listingPages(memoryFileListing(folder, names));
  ASSERT_EQ(pages.size(), 1u);
  ASSERT_EQ(pages[0].lines.size(), 3u);
  EXPECT_EQ(pages[0].lines[0].text, "DEFAULT ");
  EXPECT_EQ(pages[0].lines[1].text, "other   ");
  EXPECT_EQ(pages[0].lines[2].text, "End of MRY file list");
  std::filesystem::remove_all(dir);
}

TEST(UsableBaseName, WildcardsAndSeparatorsAreNoFileNames) {
  for (const char* good : {"A", "DEFAULT", "20M-CW", "A_B#1"})
    EXPECT_TRUE(usableBaseName(good)) << good;
  for (const char* bad : {"", "A*B", "WHAT?", "A/B", "A.B", "TOOLONGNM", "A B"})
    EXPECT_FALSE(usableBaseName(bad)) << bad;
}

TEST(ClearedFullText, NumberThenFAndAnEmptyChannel) {
  EXPECT_EQ(clearedFullText(7), "07f  0.000.00    ");
  // Two digits, the "f" and fourteen more characters make the 17 of a full text.
  EXPECT_EQ(clearedFullText(7).size(), 17u);
}

}  // namespace
}  // namespace memories
