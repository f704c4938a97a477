#pragma once
// The scan definitions of "scanmems.def": six memory-group scans then six range scans,
// each a 7-byte record of text. The installer writes a fixed default set; the scan
// editor reads and writes the whole set.

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace files {

inline constexpr std::string_view kScanFileName = "scanmems.def";
inline constexpr std::size_t kScanRecordLength = 7;
inline constexpr std::size_t kScanEntries = 6;  // of each kind
inline constexpr std::size_t kScanRecordCount = 2 * kScanEntries;
inline constexpr std::size_t kScanFileLength = kScanRecordLength * kScanRecordCount;  // 84

enum class ScanKind { group = 0, range = 1 };

struct ScanRecord {
  std::string lock;   // offset 0, 1: "U" scanned, anything else skipped ("L")
  std::string begin;  // offset 1, 2: memory channel
  std::string end;    // offset 3, 2: memory channel; may be below begin
  std::string dwell;  // offset 5, 2: delay of a group, speed of a range

  bool operator==(const ScanRecord&) const = default;
};

using ScanRecords = std::array<ScanRecord, kScanRecordCount>;

// Index into ScanRecords of an entry (0 to 5) of a kind: groups first, then ranges.
constexpr std::size_t scanIndex(ScanKind kind, std::size_t entry) {
  return kScanEntries * static_cast<std::size_t>(kind) + entry;
}

ScanRecord parseScanRecord(std::string_view bytes);
std::string scanRecordBytes(const ScanRecord& record);  // exactly 7 bytes

// The file's length is never checked: a record that is not there at all reads as a
// locked, empty entry, so scanning skips it.
ScanRecords parseScanRecords(std::string_view bytes);
std::string scanFileBytes(const ScanRecords& records);  // exactly 84 bytes

// The twelve records the installer writes, in file order.
const ScanRecords& defaultScanRecords();

}  // namespace files
