/*
 * Collects received bytes in pending_, where take checks the limits as they arrive and nextLine
 * cuts whole lines off the front.
 */
#include "share/client_connection.h"

namespace share {

namespace {
bool endsLine(char c) { return c == '\n' || c == '\r'; }
}  // namespace

bool ClientConnection::take(std::string_view bytes) {
  std::size_t lineStart = pending_.find_last_of("\r\n");
  lineStart = lineStart == std::string::npos ? 0 : lineStart + 1;
  pending_ += bytes;
  // Starts at the unfinished last line, as the earlier ones were checked when they came. The step
  // at i == size() measures a line that has no end yet.
  for (std::size_t i = lineStart; i <= pending_.size(); ++i) {
    if (i == pending_.size() || endsLine(pending_[i])) {
      if (i - lineStart > kLineLimit) {
        pending_.erase(lineStart);  // the lines before it still count
        return false;
      }
      lineStart = i + 1;
    }
  }
  return pending_.size() <= kPendingLimit;
}

void ClientConnection::endInput() {
  if (!pending_.empty() && !endsLine(pending_.back())) pending_ += '\n';
}

std::optional<std::string> ClientConnection::nextLine() {
  // The LF of a CR LF whose CR ended the line before.
  if (afterCarriageReturn_ && !pending_.empty() && pending_[0] == '\n') pending_.erase(0, 1);
  afterCarriageReturn_ = false;
  std::size_t end = pending_.find_first_of("\r\n");
  if (end == std::string::npos) return std::nullopt;
  std::string line = pending_.substr(0, end);
  // compare looks at no more than what is left, so a CR as the last byte gives 1.
  std::size_t ending = pending_.compare(end, 2, "\r\n") == 0 ? 2 : 1;
  afterCarriageReturn_ = ending == 1 && pending_[end] == '\r';
  pending_.erase(0, end + ending);
  return line;
}

}  // namespace share
