/*
 * Cuts scan records out of file bytes and joins them back, both driven by the one field table
 * kFields. The whole-set functions walk the file in 7-byte steps, and the built-in defaults are
 * parsed by the same route as file data.
 */
#include "files/scan_record.h"

#include "files/record_layout.h"

namespace files {

namespace {

using Cut = FieldCut<ScanRecord>;
constexpr std::array<Cut, 4> kFields{{
    {0, 1, &ScanRecord::lock},
    {1, 2, &ScanRecord::begin},
    {3, 2, &ScanRecord::end},
    {5, 2, &ScanRecord::dwell},
}};

// Groups fill the first row and ranges the second, the order scanIndex counts on.
constexpr std::array<std::string_view, kScanRecordCount> kDefaultTexts{
    "L000503", "U101503", "U080905", "U222602", "U353715", "U303803",
    "L080910", "L090810", "L050616", "L222400", "L333416", "U252600",
};

const ScanRecord kMissingRecord{"L", "  ", "  ", "  "};

}  // namespace

ScanRecord parseScanRecord(std::string_view bytes) { return cutFields(bytes, kFields); }

std::string scanRecordBytes(const ScanRecord& record) {
  return joinFields(record, kFields, kScanRecordLength);
}

ScanRecords parseScanRecords(std::string_view bytes) {
  ScanRecords records;
  for (std::size_t n = 0; n < kScanRecordCount; ++n) {
    std::size_t start = n * kScanRecordLength;
    // A record cut off partway is still parsed; only one that starts at or past the end becomes
    // kMissingRecord. With 10 bytes, record 1 at 7 is parsed and record 2 at 14 is missing.
    records[n] = start < bytes.size() ? parseScanRecord(bytes.substr(start, kScanRecordLength))
                                      : kMissingRecord;
  }
  return records;
}

std::string scanFileBytes(const ScanRecords& records) {
  std::string bytes;
  bytes.reserve(kScanFileLength);
  for (const ScanRecord& record : records) bytes += scanRecordBytes(record);
  return bytes;
}

const ScanRecords& defaultScanRecords() {
  static const ScanRecords records = [] {
    ScanRecords r;
    for (std::size_t n = 0; n < kScanRecordCount; ++n) r[n] = parseScanRecord(kDefaultTexts[n]);
    return r;
  }();
  return records;
}

}  // namespace files
