#include "sim/wire_log.h"

#include <cerrno>
#include <cstring>

namespace sim {

std::string escapeBytes(std::string_view bytes) {
  static const char kHex[] = "0123456789abcdef";
  std::string out;
  for (char ch : bytes) {
    auto c = static_cast<unsigned char>(ch);
    if (c == '\\') {
      out += "\\\\";
    } else if (c >= 0x20 && c < 0x7f) {
      out += ch;
    } else {
      out += "\\x";
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  return out;
}

std::string wireLogLine(platform::Micros at, std::string_view direction, std::string_view bytes) {
  char stamp[32];
  long long us = at.count();
  std::snprintf(stamp, sizeof stamp, "%4lld.%06lld", us / 1000000, us % 1000000);
  std::string line = stamp;
  line += ' ';
  line += direction;
  line += direction.size() < 3 ? "  " : " ";
  line += escapeBytes(bytes);
  return line;
}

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
  if (std::fflush(file_) == 0 && written) return;
  std::fprintf(stderr, "ts940sim: cannot write the log %s: %s\n", path_.c_str(), std::strerror(errno));
  std::fclose(file_);
  file_ = nullptr;
}

}  // namespace sim
