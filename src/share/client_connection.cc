/*
 * Collects a client's bytes until a newline completes a line, checking lengths as they arrive and
 * handing lines out in order.
 */
#include "share/client_connection.h"

namespace share {

bool ClientConnection::take(std::string_view bytes) {
  std::size_t lineStart = pending_.rfind('\n');
  lineStart = lineStart == std::string::npos ? 0 : lineStart + 1;
  pending_ += bytes;
  // The end of the buffer counts as a line end here, so an unfinished line is measured too; a '\r'
  // counts towards the length.
  for (std::size_t i = lineStart; i <= pending_.size(); ++i) {
    if (i == pending_.size() || pending_[i] == '\n') {
      if (i - lineStart > kLineLimit) {
        pending_.erase(lineStart);  // the lines before it still count
        return false;
      }
      lineStart = i + 1;
    }
  }
  return pending_.size() <= kPendingLimit;
}

std::optional<std::string> ClientConnection::nextLine() {
  std::size_t end = pending_.find('\n');
  if (end == std::string::npos) return std::nullopt;
  std::string line = pending_.substr(0, end);
  pending_.erase(0, end + 1);
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return line;
}

}  // namespace share
