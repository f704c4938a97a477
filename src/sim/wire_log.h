#pragma once
// The simulator's record of the line: one text line per chunk of bytes, with its time
// (seconds since start), its direction ("in" to the radio, "out" from it) and the bytes,
// printable ASCII as it stands and everything else (and the backslash) escaped.

#include <cstdio>
#include <string>
#include <string_view>

#include "platform/time.h"

namespace sim {

std::string escapeBytes(std::string_view bytes);
// "   1.234567 out FA00014250000;"
std::string wireLogLine(platform::Micros at, std::string_view direction, std::string_view bytes);

class WireLog {
 public:
  WireLog() = default;
  ~WireLog();
  WireLog(const WireLog&) = delete;
  WireLog& operator=(const WireLog&) = delete;
  bool open(const std::string& path);
  // A log that cannot be written (a full disk) is said once on standard error; the
  // radio goes on without it.
  void record(platform::Micros at, std::string_view direction, std::string_view bytes);

 private:
  std::FILE* file_ = nullptr;
  std::string path_;
};

}  // namespace sim
