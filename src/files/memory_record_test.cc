/*
 * Pins the 17-byte record layout and the cuts between record, full entry and compact entry. Fields
 * are checked one by one, then whole records and files are written back and compared byte for
 * byte. Short, missing and surplus input is covered too, since parsing has no way to report an
 * error.
 */
#include "files/memory_record.h"

#include <gtest/gtest.h>

#include <string>

namespace files {
namespace {

TEST(MemoryRecordTest, CutsTheFieldsOfARecord) {
  // The "x" sits at offset 13, a byte that carries no meaning but must survive parsing and
  // writing.
  MemoryRecord record = parseMemoryRecord("05 . 7.050.00xUSB");
  EXPECT_EQ(record.number, "05 ");
  EXPECT_EQ(record.lockout, ".");
  EXPECT_EQ(record.frequency, " 7.050.00");
  EXPECT_EQ(record.separator, "x");
  EXPECT_EQ(record.mode, "USB");
  EXPECT_EQ(memoryRecordBytes(record), "05 . 7.050.00xUSB");
}

TEST(MemoryRecordTest, FullEntryForcesTheSeparatorToASpace) {
  MemoryRecord record = parseMemoryRecord("05  14.250.00xUSB");
  std::string full = fullEntryOf(record);
  EXPECT_EQ(full, "05  14.250.00 USB");
  EXPECT_EQ(compactEntryOf(full), "05 14.250.00 US");
  // The "f" is character 3, which the compact entry leaves out, so it disappears while the lockout
  // point after it stays.
  EXPECT_EQ(compactEntryOf("39f. 7.050.00 FSK"), "39. 7.050.00 FS");
}

TEST(MemoryRecordTest, FullEntrySplitsBackIntoTheRecord) {
  MemoryRecord record = memoryRecordOf("12f.28.999.99 CW ");
  EXPECT_EQ(memoryRecordBytes(record), "12f.28.999.99 CW ");
  // An entry three characters short (a mode digit outside the table): the fields keep
  // their widths, the mode being the entry's last three characters.
  MemoryRecord shortEntry = memoryRecordOf("07   7.050.00 ");
  EXPECT_EQ(memoryRecordBytes(shortEntry), "07   7.050.00 00 ");
}

TEST(MemoryRecordTest, ShortOrMissingBytesReadAsBlankFields) {
  EXPECT_EQ(memoryRecordBytes(parseMemoryRecord("")), std::string(17, ' '));
  EXPECT_EQ(memoryRecordBytes(parseMemoryRecord("07 ")), "07               ");
  // Nineteen bytes make one whole record and two bytes of the next, so records[1] has the number
  // "01 " and blanks in its other fields.
  MemoryRecords records = parseMemoryRecords("00  14.250.00 USB01");
  EXPECT_EQ(fullEntryOf(records[0]), "00  14.250.00 USB");
  EXPECT_EQ(records[1].number, "01 ");
  EXPECT_EQ(records[1].frequency, "         ");
  EXPECT_EQ(memoryRecordBytes(records[39]), std::string(17, ' '));
}

TEST(MemoryRecordTest, RecordsAreSeventeenBytesApart) {
  std::string bytes;
  for (int n = 0; n < 40; ++n) {
    std::string nn =
        std::string(1, static_cast<char>('0' + n / 10)) + static_cast<char>('0' + n % 10);
    // Two digits, two characters, ten and three add up to 17. The lockout point follows odd n and
    // the mode follows n % 3, so a cut that is off by a record or a byte gives a wrong field
    // below.
    bytes += nn + (n % 2 ? " ." : "  ") + "14.250.00 " + (n % 3 ? "LSB" : "FM ");
  }
  ASSERT_EQ(bytes.size(), kMemoryFileLength);
  MemoryRecords records = parseMemoryRecords(bytes);
  EXPECT_EQ(records[0].number, "00 ");
  EXPECT_EQ(records[17].number, "17 ");
  EXPECT_EQ(records[17].lockout, ".");
  EXPECT_EQ(records[18].lockout, " ");
  EXPECT_EQ(records[39].mode, "FM ");
  EXPECT_EQ(memoryFileBytes(records), bytes);
}

TEST(MemoryRecordTest, AnyBytesRoundTripAndExtraBytesAreDropped) {
  std::string bytes;
  // 7 shares no factor with 256, so the first 256 steps already run through every byte value, zero
  // and line ends included. The 20 bytes beyond 680 must not come back.
  for (std::size_t i = 0; i < 700; ++i) bytes += static_cast<char>(i * 7);
  std::string written = memoryFileBytes(parseMemoryRecords(bytes));
  EXPECT_EQ(written, bytes.substr(0, kMemoryFileLength));
}

TEST(MemoryRecordTest, FileNameOfABaseName) {
  EXPECT_EQ(memoryFileNameOf("DEFAULT"), "DEFAULT.MRY");
  EXPECT_EQ(memoryFileNameOf(""), "");
}

}  // namespace
}  // namespace files
