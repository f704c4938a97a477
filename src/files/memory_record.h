#pragma once
// A memory file holds the transceiver's 40 memory channels as 40 records of 17 bytes of
// text. The record is kept field by field; the memory sets work with the full entry (the
// record as one 17-character text) and the compact entry cut from it, so the cuts
// between the three forms live here, next to the layout they depend on.

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace files {

inline constexpr std::size_t kMemoryRecordLength = 17;
inline constexpr std::size_t kMemoryCount = 40;
inline constexpr std::size_t kMemoryFileLength = kMemoryRecordLength * kMemoryCount;  // 680
inline constexpr std::string_view kMemoryFileExtension = ".MRY";

struct MemoryRecord {
  std::string number;     // offset 0, 3: two digits and a space ("f" after Clear XCVR)
  std::string lockout;    // offset 3, 1: "." locked out of memory scanning, " " scanned
  std::string frequency;  // offset 4, 9: display form, " 7.050.00"
  std::string separator;  // offset 13, 1: not significant; kept so a rewrite is exact
  std::string mode;       // offset 14, 3: mode table name

  bool operator==(const MemoryRecord&) const = default;
};

using MemoryRecords = std::array<MemoryRecord, kMemoryCount>;

// Missing bytes read as spaces: a short record gives blank fields, never an error.
MemoryRecord parseMemoryRecord(std::string_view bytes);
std::string memoryRecordBytes(const MemoryRecord& record);  // exactly 17 bytes

// Record n comes from bytes 17n to 17n + 16; records past the end of bytes are blank.
MemoryRecords parseMemoryRecords(std::string_view bytes);
std::string memoryFileBytes(const MemoryRecords& records);  // exactly 680 bytes

// The full entry: the record as text with its separator forced to a space.
std::string fullEntryOf(const MemoryRecord& record);
// The record a full entry writes: characters 1-3, 4, 5-13 and the last three.
MemoryRecord memoryRecordOf(std::string_view fullEntry);
// The compact entry: characters 1-2 and 4-16 of the full entry (15 characters).
std::string compactEntryOf(std::string_view fullEntry);

// The file of a stored base name: base plus ".MRY"; empty for an empty base.
std::string memoryFileNameOf(std::string_view baseName);

}  // namespace files
