/*
 * Writes formatted lines to a file that stays open between records, until a failed write closes it
 * and turns later calls into no-ops.
 */
#include "sim/wire_log.h"

#include <cerrno>
#include <cstring>

namespace sim {

WireLog::~WireLog() {
  if (file_) std::fclose(file_);
}

bool WireLog::open(const std::string& path) {
  file_ = std::fopen(path.c_str(), "w");
  path_ = path;
  return file_ != nullptr;
}

void WireLog::record(platform::Micros at, std::string_view direction, std::string_view bytes) {
  if (!file_ || bytes.empty()) return;
  std::string line = wireLogLine(at, direction, bytes);
  line += '\n';
  bool written = std::fputs(line.c_str(), file_) >= 0;
  // fputs may only fill the buffer, so a full disk can first show in the flush.
  if (std::fflush(file_) == 0 && written) return;
  std::fprintf(stderr, "ts940sim: cannot write the log %s: %s\n", path_.c_str(),
               std::strerror(errno));
  std::fclose(file_);
  file_ = nullptr;
}

}  // namespace sim
