/*
 * Cuts memory files into records and joins them again, driven by one field table. Because reading
 * and writing share that table, a change of layout is made in one place. The full and compact
 * entries are cut by character positions counted from 1, while the table counts offsets from 0.
 */
#include "files/memory_record.h"

#include "files/record_layout.h"
#include "text/basic_text.h"

namespace files {

namespace {

using Cut = FieldCut<MemoryRecord>;
// The five fields adjoin and cover all 17 bytes (3 + 1 + 9 + 1 + 3), which is why parsing and
// joining a record gives back the same bytes.
constexpr std::array<Cut, 5> kFields{{
    {0, 3, &MemoryRecord::number},
    {3, 1, &MemoryRecord::lockout},
    {4, 9, &MemoryRecord::frequency},
    {13, 1, &MemoryRecord::separator},
    {14, 3, &MemoryRecord::mode},
}};

}  // namespace

MemoryRecord parseMemoryRecord(std::string_view bytes) { return cutFields(bytes, kFields); }

std::string memoryRecordBytes(const MemoryRecord& record) {
  return joinFields(record, kFields, kMemoryRecordLength);
}

MemoryRecords parseMemoryRecords(std::string_view bytes) {
  MemoryRecords records;
  for (std::size_t n = 0; n < kMemoryCount; ++n) {
    std::size_t start = n * kMemoryRecordLength;
    // substr throws when its start lies past the end, hence the test; a partial last record is
    // clipped by substr and filled with blanks in parsing.
    records[n] = parseMemoryRecord(start < bytes.size() ? bytes.substr(start, kMemoryRecordLength)
                                                        : std::string_view{});
  }
  return records;
}

std::string memoryFileBytes(const MemoryRecords& records) {
  std::string bytes;
  bytes.reserve(kMemoryFileLength);
  for (const MemoryRecord& record : records) bytes += memoryRecordBytes(record);
  return bytes;
}

std::string fullEntryOf(const MemoryRecord& record) {
  MemoryRecord entry = record;
  entry.separator.assign(1, ' ');
  return memoryRecordBytes(entry);
}

MemoryRecord memoryRecordOf(std::string_view fullEntry) {
  MemoryRecord record;
  record.number = text::fitRight(text::mid(fullEntry, 1, 3), 3);
  record.lockout = text::fitRight(text::mid(fullEntry, 4, 1), 1);
  record.frequency = text::fitRight(text::mid(fullEntry, 5, 9), 9);
  record.separator.assign(1, ' ');
  // Taken from the end, not from position 15: the 14-character entry "07   7.050.00 " gives the
  // mode "00 ".
  record.mode = text::fitRight(text::right(fullEntry, 3), 3);
  return record;
}

std::string compactEntryOf(std::string_view fullEntry) {
  // Character 3 and the last one drop out: "05  14.250.00 USB" becomes "05 14.250.00 US".
  return text::mid(fullEntry, 1, 2) + text::mid(fullEntry, 4, 13);
}

std::string memoryFileNameOf(std::string_view baseName) {
  // Without this an empty base would yield the bare extension as a name.
  if (baseName.empty()) return {};
  return std::string(baseName) + std::string(kMemoryFileExtension);
}

}  // namespace files
