#pragma once
// One client's input: bytes in, request lines out, in a bounded buffer. A line ends at
// LF, CR or CR LF, as rigctld's clients send them. A client that
// sends a line over kLineLimit, or more than kPendingLimit waiting behind its requests,
// is not speaking the protocol and is let go.

#include <optional>
#include <string>
#include <string_view>

namespace share {

class ClientConnection {
 public:
  static constexpr std::size_t kLineLimit = 1024;
  static constexpr std::size_t kPendingLimit = 8 * 1024;

  // False when the client has broken the limits: disconnect it, once the whole lines
  // before the offence are answered.
  bool take(std::string_view bytes);
  // The client has closed its sending side: a last line without its end is whole.
  void endInput();
  // The next whole line, without its line end.
  std::optional<std::string> nextLine();

 private:
  std::string pending_;
  bool afterCarriageReturn_ = false;
};

}  // namespace share
