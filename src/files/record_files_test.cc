/*
 * Exercises the record file functions against real files in a temporary folder. The tests plant
 * raw bytes with put, call a function through folder_, and compare what get returns or what was
 * parsed. Expected bytes are written out by offset, so a change to a record's layout shows up here
 * as a mismatch.
 */
#include "files/record_files.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

namespace files {
namespace {

namespace fs = std::filesystem;

// gtest builds a new fixture object for each test, so root_ is a new folder each time and no file
// carries over between tests.
class RecordFilesTest : public ::testing::Test {
 protected:
  static fs::path makeRoot() {
    std::string pattern = (fs::temp_directory_path() / "varnel-files-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("no temporary folder");
    return pattern;
  }
  void TearDown() override { fs::remove_all(root_); }

  void put(const std::string& name, const std::string& bytes) {
    std::ofstream(root_ / name, std::ios::binary) << bytes;
  }
  std::string get(const std::string& name) {
    std::ifstream in(root_ / name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

  // root_ must stay declared before folder_: members are initialised in declaration order, and
  // folder_ is built from root_.
  fs::path root_ = makeRoot();
  platform::Folder folder_{root_};
};

const std::string kConfig = "1DEFAULT         BASH    0711";

// 40 records whose bytes all differ from one record to the next.
std::string distinctMemoryFile() {
  std::string bytes;
  for (int n = 0; n < 40; ++n) {
    // Record 12 becomes "12f 24.250.00xAM ": 17 bytes, with "f" and "x" marking the number field
    // and the separator so that a stray overwrite shows.
    std::string nn{static_cast<char>('0' + n / 10), static_cast<char>('0' + n % 10)};
    bytes += nn + "f " + std::string(1, static_cast<char>('0' + n % 10)) + "4.250.00x" +
             (n % 2 ? "LSB" : "AM ");
  }
  return bytes;
}

TEST_F(RecordFilesTest, LoadsOnlyATwentyNineByteConfiguration) {
  ConfigRecord record;
  EXPECT_FALSE(loadConfig(folder_, record));  // missing

  const ConfigRecord untouched = record;
  for (const std::string& bytes : {kConfig.substr(0, 28), kConfig + " "}) {
    put("VARNMAIN.DEF", bytes);
    platform::Status status = loadConfig(folder_, record);
    EXPECT_FALSE(status);
    EXPECT_FALSE(status.message.empty());
    EXPECT_EQ(record, untouched);
  }

  put("VARNMAIN.DEF", kConfig);
  ASSERT_TRUE(loadConfig(folder_, record));
  EXPECT_EQ(record.shellProgram, "BASH    ");
}

TEST_F(RecordFilesTest, ConfigurationNameMatchesIgnoringCase) {
  put("varnmain.def", kConfig);
  ConfigRecord record;
  ASSERT_TRUE(loadConfig(folder_, record));
  record.currentMemoryFile = "NEWSET";
  ASSERT_TRUE(saveConfig(folder_, record));
  EXPECT_EQ(get("varnmain.def"), "1NEWSET          BASH    0711");
  // On a case-sensitive file system a save under the literal constant would create a second file;
  // this shows the existing one was rewritten.
  EXPECT_FALSE(fs::exists(root_ / "VARNMAIN.DEF"));
}

TEST_F(RecordFilesTest, WholeMemoryFileIsExactlySixHundredEightyBytes) {
  // 700 bytes: reading takes the first 40 records, and writing them back drops the 20 extra bytes.
  put("LONG.MRY", distinctMemoryFile() + std::string(20, 'z'));
  EXPECT_FALSE(memoryFileValid(folder_, "LONG.MRY"));
  MemoryRecords records;
  ASSERT_TRUE(readMemoryFile(folder_, "LONG.MRY", records));
  ASSERT_TRUE(writeMemoryFile(folder_, "LONG.MRY", records));
  EXPECT_EQ(get("LONG.MRY"), distinctMemoryFile());
  EXPECT_TRUE(memoryFileValid(folder_, "LONG.MRY"));

  ASSERT_TRUE(writeMemoryFile(folder_, "NEW.MRY", records));
  EXPECT_EQ(get("NEW.MRY"), distinctMemoryFile());
}

TEST_F(RecordFilesTest, MemoryFileValidityIsItsLengthAlone) {
  EXPECT_FALSE(memoryFileValid(folder_, "NONE.MRY"));
  put("SHORT.MRY", std::string(679, ' '));
  put("BLANK.MRY", std::string(680, ' '));
  put("LONG.MRY", std::string(681, ' '));
  EXPECT_FALSE(memoryFileValid(folder_, "SHORT.MRY"));
  EXPECT_TRUE(memoryFileValid(folder_, "BLANK.MRY"));
  EXPECT_FALSE(memoryFileValid(folder_, "LONG.MRY"));
}

TEST_F(RecordFilesTest, ReadingAShortOrMissingMemoryFileGivesBlankRecords) {
  // Records 0 to 2 are whole; record 3 would start at byte 51, where the file ends.
  put("SHORT.MRY", distinctMemoryFile().substr(0, 17 * 3));
  MemoryRecords records;
  ASSERT_TRUE(readMemoryFile(folder_, "SHORT.MRY", records));
  EXPECT_EQ(records[2].number, "02f");
  EXPECT_EQ(memoryRecordBytes(records[3]), std::string(17, ' '));

  // A value planted beforehand, so the blank below can only come from the failed read clearing the
  // records.
  records[0].number = "xx";
  EXPECT_FALSE(readMemoryFile(folder_, "NONE.MRY", records));
  EXPECT_EQ(records[0].number, "   ");
}

TEST_F(RecordFilesTest, WritingOneRecordChangesOnlyItsLockoutFrequencyAndMode) {
  const std::string before = distinctMemoryFile();
  put("DEFAULT.MRY", before);
  // Its number "99 " and the separator set next differ from the stored "05f" and "x", so either
  // one reaching the file breaks the comparison.
  MemoryRecord changed = memoryRecordOf("99 .28.000.00 FSK");
  changed.separator = "#";
  ASSERT_TRUE(writeMemoryRecord(folder_, "DEFAULT.MRY", 5, changed));

  std::string expected = before;
  expected.replace(5 * 17 + 3, 10, ".28.000.00");
  expected.replace(5 * 17 + 14, 3, "FSK");
  EXPECT_EQ(get("DEFAULT.MRY"), expected);

  // The last record ends at byte 680, exactly the file's length, so this still takes the in-place
  // path.
  ASSERT_TRUE(writeMemoryRecord(folder_, "DEFAULT.MRY", 39, changed));
  EXPECT_EQ(get("DEFAULT.MRY").size(), kMemoryFileLength);
  EXPECT_EQ(get("DEFAULT.MRY").substr(39 * 17), "39f.28.000.00xFSK");
}

TEST_F(RecordFilesTest, WritingOneRecordRefusesAnIndexPastThirtyNine) {
  put("DEFAULT.MRY", distinctMemoryFile());
  EXPECT_FALSE(writeMemoryRecord(folder_, "DEFAULT.MRY", 40, MemoryRecord{}));
  EXPECT_EQ(get("DEFAULT.MRY"), distinctMemoryFile());
}

TEST_F(RecordFilesTest, WritingOneRecordPastTheEndFillsWithSpaces) {
  MemoryRecord record = memoryRecordOf("02  14.250.00 USB");
  ASSERT_TRUE(writeMemoryRecord(folder_, "NEW.MRY", 2, record));
  // The 34 spaces stand for records 0 and 1. The number "02 " of record is not written, so its
  // three bytes are spaces too.
  EXPECT_EQ(get("NEW.MRY"), std::string(34, ' ') + "    14.250.00 USB");

  put("SHORT.MRY", "00  7");
  ASSERT_TRUE(writeMemoryRecord(folder_, "SHORT.MRY", 1, record));
  EXPECT_EQ(get("SHORT.MRY"), "00  7" + std::string(12, ' ') + "    14.250.00 USB");
}

TEST_F(RecordFilesTest, DefaultScanFileReplacesEditedEntries) {
  // Ninety bytes, six more than the scan file's 84, so the size check also shows that the old tail
  // is gone.
  put("SCANMEMS.DEF", std::string(90, 'U'));
  ASSERT_TRUE(writeDefaultScanFile(folder_));
  EXPECT_EQ(get("SCANMEMS.DEF"), scanFileBytes(defaultScanRecords()));
  EXPECT_EQ(get("SCANMEMS.DEF").size(), kScanFileLength);

  ScanRecords records;
  ASSERT_TRUE(readScanFile(folder_, records));
  EXPECT_EQ(records, defaultScanRecords());
}

TEST_F(RecordFilesTest, ScanFileRoundTripsAndMissingFileReadsLocked) {
  ScanRecords records;
  EXPECT_FALSE(readScanFile(folder_, records));
  for (const ScanRecord& record : records) EXPECT_EQ(record.lock, "L");

  records = defaultScanRecords();
  records[scanIndex(ScanKind::group, 0)].lock = "U";
  records[scanIndex(ScanKind::range, 5)].dwell = "42";
  ASSERT_TRUE(writeScanFile(folder_, records));
  EXPECT_EQ(get("scanmems.def").substr(0, 7), "U000503");
  // Range entry 5 is record 11, at byte 77: its default "U252600" now has dwell "42".
  EXPECT_EQ(get("scanmems.def").substr(77), "U252642");
  ScanRecords reread;
  ASSERT_TRUE(readScanFile(folder_, reread));
  EXPECT_EQ(reread, records);
}

}  // namespace
}  // namespace files
