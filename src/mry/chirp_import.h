#pragma once
// A channel list in CHIRP's generic CSV (or a spreadsheet in its columns) made into the
// 40 channels of a memory file. Pure: text in, records or faults out, so the same rules
// serve the command, the tests and the fuzzer.
//
// Columns are found by their header names (ignoring case); Location, Frequency and Mode
// are needed, Skip is read when present, all other columns are left alone. Lines whose
// first field starts with "#" are comments. Rows with frequency 0 are skipped.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "files/memory_record.h"
#include "mry/csv_reader.h"

namespace mry {

struct ImportFault {
  TextPlace place;  // line from 1; column from 1, or 0 for the line as a whole
  std::string message;
};

struct ImportResult {
  files::MemoryRecords records;  // valid only when there are no faults
  std::vector<ImportFault> faults;
  bool ok() const { return faults.empty(); }
};

// Faults past this many end the reading with one more saying so.
inline constexpr std::size_t kMaxImportFaults = 100;

// Channels the list does not name are empty; the records are in the installer's form.
ImportResult importChirpCsv(std::string_view text);

}  // namespace mry
