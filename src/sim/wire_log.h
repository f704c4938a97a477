#pragma once
// The simulator's record of the line, written line by line as it happens, in the form
// of platform/wire_log_format.h.

#include <cstdio>
#include <string>
#include <string_view>

#include "platform/time.h"
#include "platform/wire_log_format.h"

namespace sim {

using platform::escapeBytes;
using platform::wireLogLine;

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
