#pragma once
// "HOST", "HOST:PORT", "[IPV6]:PORT" as the operator writes a server's address.

#include <optional>
#include <string>
#include <string_view>

namespace spot {

struct HostPort {
  std::string host;
  int port = 0;
  std::string text() const;  // for messages: "127.0.0.1:4532", "[::1]:7300"
};

std::optional<HostPort> parseHostPort(std::string_view text, int defaultPort);

}  // namespace spot
