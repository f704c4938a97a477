/*
 * Moves the configuration, memory and scan records between a folder and their in-memory forms.
 * Parsing and formatting belong to the record functions; the code here picks the file, passes on
 * the folder's Status and decides what the caller's records hold after a failure. Loading the
 * configuration leaves them untouched, while the memory and scan readers fill them with empty
 * records. Whole files are replaced in one write, except that a single memory record is patched in
 * place where possible.
 */
#include "files/record_files.h"

#include <cstdint>
#include <string>

#include "text/basic_text.h"

namespace files {

using platform::Folder;
using platform::Status;

Status loadConfig(const Folder& folder, ConfigRecord& record) {
  std::string bytes;
  if (Status read = folder.read(kConfigFileName, bytes); !read) return read;
  auto parsed = parseConfigRecord(bytes);
  if (!parsed) {
    return Status::failure(std::string(kConfigFileName) + ": not " +
                           text::decimalText(kConfigRecordLength) + " bytes long");
  }
  // Assigned only after the read and the length check have passed, so a failure leaves the
  // caller's settings as they were.
  record = *parsed;
  return Status::success();
}

Status saveConfig(Folder& folder, const ConfigRecord& record) {
  return folder.write(kConfigFileName, configRecordBytes(record));
}

bool memoryFileValid(const Folder& folder, std::string_view name) {
  auto length = folder.length(name);
  return length && *length == kMemoryFileLength;
}

Status readMemoryFile(const Folder& folder, std::string_view name, MemoryRecords& records) {
  std::string bytes;
  Status read = folder.read(name, bytes);
  // After a failed read an empty view is parsed, so nothing left in bytes can reach the records
  // and the caller's old ones are overwritten.
  records = parseMemoryRecords(read ? bytes : std::string_view{});
  return read;
}

Status writeMemoryFile(Folder& folder, std::string_view name, const MemoryRecords& records) {
  return folder.write(name, memoryFileBytes(records));
}

Status writeMemoryRecord(Folder& folder, std::string_view name, std::size_t index,
                         const MemoryRecord& record) {
  if (index >= kMemoryCount) {
    return Status::failure(std::string(name) + ": no memory " +
                           text::decimalText(static_cast<std::int64_t>(index)));
  }
  // Only bytes 3 to 12 (lockout mark and frequency) and 14 to 16 (mode) change.
  const std::string bytes = memoryRecordBytes(record);
  const std::size_t start = index * kMemoryRecordLength;
  const std::size_t end = start + kMemoryRecordLength;
  auto length = folder.length(name);
  // The file must already reach the end of this record. Index 2 spans bytes 34 to 50: the writes
  // go to 37 to 46 and 48 to 50, leaving the number at 34 to 36 and the separator at 47.
  if (length && *length >= end) {
    std::string_view view = bytes;
    Status first = folder.writeAt(name, start + 3, view.substr(3, 10));
    if (!first) return first;
    return folder.writeAt(name, start + 14, view.substr(14, 3));
  }
  std::string whole;
  if (length) {
    if (Status read = folder.read(name, whole); !read) return read;
  }
  // Padding comes before the replacements, which need those offsets to exist. The file then ends
  // with this record: index 2 in a missing file gives 51 bytes, with number and separator blank.
  whole = text::padRight(whole, end);
  whole.replace(start + 3, 10, bytes, 3, 10);
  whole.replace(start + 14, 3, bytes, 14, 3);
  return folder.write(name, whole);
}

Status readScanFile(const Folder& folder, ScanRecords& records) {
  std::string bytes;
  Status read = folder.read(kScanFileName, bytes);
  records = parseScanRecords(read ? bytes : std::string_view{});
  return read;
}

Status writeScanFile(Folder& folder, const ScanRecords& records) {
  return folder.write(kScanFileName, scanFileBytes(records));
}

Status writeDefaultScanFile(Folder& folder) { return writeScanFile(folder, defaultScanRecords()); }

}  // namespace files
