#pragma once
// The cluster's side of a telnet connection, turned into lines of plain text. Option
// negotiation is refused (we do nothing but read lines): each DO gets a WONT and each
// WILL a DONT. Whatever the bytes, memory stays bounded: a line is cut at kLineLimit and
// the rest of it dropped, and bytes that are not printable text become '?'.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace spot {

class TelnetReader {
 public:
  static constexpr std::size_t kLineLimit = 4096;

  struct Output {
    std::vector<std::string> lines;  // complete lines, without their ends
    std::string reply;               // to send back: the refusals
  };
  Output take(std::string_view bytes);

  // What has come of a line not yet ended.
  const std::string& partial() const { return line_; }
  // True once per connection when the cluster asks for the call sign.
  bool askedForCall();
  void reset() { *this = TelnetReader(); }

 private:
  enum class State { Text, Command, Option, Sub, SubCommand };
  void textByte(unsigned char c, Output& out);

  State state_ = State::Text;
  unsigned char command_ = 0;
  std::string line_;
  bool overlong_ = false;
  bool answered_ = false;
  bool pendingPrompt_ = false;
};

// "login:", "Please enter your call:", "callsign:": a cluster asking who connects.
bool isLoginPrompt(std::string_view text);

}  // namespace spot
