#pragma once
// Record n of a memory file, cut by the file layout's own record length, so that a test
// reading a file's records never types the length out.

#include <cstddef>
#include <string>
#include <string_view>

#include "files/memory_record.h"

namespace harness {

// Record n (from 0) of a memory file's bytes: what is there of it, "" past the end.
inline std::string memoryRecordIn(std::string_view fileBytes, int n) {
  const std::size_t at = files::kMemoryRecordLength * static_cast<std::size_t>(n);
  if (at >= fileBytes.size()) return "";
  return std::string(fileBytes.substr(at, files::kMemoryRecordLength));
}

}  // namespace harness
