/*
 * Checks the scan record text format: the default set, field cutting, short files and full round
 * trips.
 */
#include "files/scan_record.h"

#include <gtest/gtest.h>

#include <string>

namespace files {
namespace {

TEST(ScanRecordTest, DefaultsAreTheTwelveInstallerRecords) {
  EXPECT_EQ(scanFileBytes(defaultScanRecords()),
            "L000503U101503U080905U222602U353715U303803"
            "L080910L090810L050616L222400L333416U252600");
  const ScanRecord& range2 = defaultScanRecords()[scanIndex(ScanKind::range, 1)];
  EXPECT_EQ(range2.lock, "L");
  EXPECT_EQ(range2.begin, "09");
  EXPECT_EQ(range2.end, "08");
  EXPECT_EQ(defaultScanRecords()[scanIndex(ScanKind::group, 5)].dwell, "03");
}

TEST(ScanRecordTest, CutsAndWritesFields) {
  ScanRecord record = parseScanRecord("U353715");
  EXPECT_EQ(record, (ScanRecord{"U", "35", "37", "15"}));
  // Values are fitted to their widths: "UL" is cut to "U", "1" filled to "1 ", "123" cut to "12",
  // and "" becomes two spaces.
  EXPECT_EQ(scanRecordBytes(ScanRecord{"UL", "1", "123", ""}), "U1 12  ");
}

TEST(ScanRecordTest, MissingRecordsReadLockedAndEmpty) {
  // Ten bytes: record 1 has its lock and begin only, so it keeps "U" rather than reading as
  // locked.
  ScanRecords records = parseScanRecords("U101503U08");
  EXPECT_EQ(records[0], (ScanRecord{"U", "10", "15", "03"}));
  EXPECT_EQ(records[1], (ScanRecord{"U", "08", "  ", "  "}));
  for (std::size_t n = 2; n < kScanRecordCount; ++n) {
    EXPECT_EQ(records[n], (ScanRecord{"L", "  ", "  ", "  "})) << n;
  }
  EXPECT_EQ(parseScanRecords("")[0].lock, "L");
}

TEST(ScanRecordTest, AnyBytesRoundTrip) {
  std::string bytes;
  // The values fall by 3 from 255 to 6, so no two bytes are equal and a swapped or lost one shows.
  for (std::size_t i = 0; i < kScanFileLength; ++i) bytes += static_cast<char>(255 - i * 3);
  EXPECT_EQ(scanFileBytes(parseScanRecords(bytes)), bytes);
  EXPECT_EQ(scanFileBytes(parseScanRecords(bytes + "tail")), bytes);
}

}  // namespace
}  // namespace files
