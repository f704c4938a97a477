#pragma once
// The channels of a memory file as CHIRP's generic CSV, in the form CHIRP itself writes:
// its 21 columns in its order, CR LF line ends, one row for each channel that is not
// empty, and CHIRP's own defaults wherever the radio's memory holds nothing.

#include <string>
#include <vector>

#include "files/memory_record.h"

namespace mry {

struct ExportResult {
  std::string csv;                    // valid only when there are no problems
  std::vector<std::string> problems;  // "channel 05: ..." for each record that cannot be read
  bool ok() const { return problems.empty(); }
};

ExportResult exportChirpCsv(const files::MemoryRecords& records);

}  // namespace mry
