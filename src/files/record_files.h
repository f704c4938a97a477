#pragma once
// Reading and writing the three record files in the working folder. Each function opens,
// uses and closes its file within the call and reports through a Status; what to do about
// a missing or invalid file (delete it, run the installer, fall back) is the caller's.

#include <cstddef>
#include <string_view>

#include "files/config_record.h"
#include "files/memory_record.h"
#include "files/scan_record.h"
#include "platform/folder.h"

namespace files {

// Fails, leaving record unchanged, when "VARNMAIN.DEF" is missing or not exactly 29 bytes.
platform::Status loadConfig(const platform::Folder& folder, ConfigRecord& record);
// Replaces "VARNMAIN.DEF" with the record.
platform::Status saveConfig(platform::Folder& folder, const ConfigRecord& record);

// A memory file is valid only when it is exactly 680 bytes long.
bool memoryFileValid(const platform::Folder& folder, std::string_view name);
// Reads whatever is there, valid or not: records past the end come back blank. Fails only
// when the file cannot be read (all records then blank).
platform::Status readMemoryFile(const platform::Folder& folder, std::string_view name,
                                MemoryRecords& records);
// Replaces the whole file; it is then exactly 680 bytes.
platform::Status writeMemoryFile(platform::Folder& folder, std::string_view name,
                                 const MemoryRecords& records);
// Rewrites the lockout mark, frequency and mode of record index (0 to 39) in place; its
// number field and separator stay as stored. A file too short to hold the record (or
// missing) is first filled out with spaces up to it.
platform::Status writeMemoryRecord(platform::Folder& folder, std::string_view name,
                                   std::size_t index, const MemoryRecord& record);

// Reads "scanmems.def" without checking its length; records that are not there (or the
// whole set, when the file is missing) read as locked, empty entries.
platform::Status readScanFile(const platform::Folder& folder, ScanRecords& records);
platform::Status writeScanFile(platform::Folder& folder, const ScanRecords& records);
platform::Status writeDefaultScanFile(platform::Folder& folder);

}  // namespace files
