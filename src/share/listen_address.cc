/*
 * Splits the setting into host and port, starting from the defaults so that a part left out keeps
 * its default, and turns such a pair back into text.
 */
#include "share/listen_address.h"

#include <cctype>

namespace share {
namespace {

std::optional<int> parsePort(std::string_view text) {
  // Five digits at most keep the sum within int, so the range check below sees the true value:
  // 99999 is refused there, 100000 here.
  if (text.empty() || text.size() > 5) return std::nullopt;
  int port = 0;
  for (char c : text) {
    if (!std::isdigit(static_cast<unsigned char>(c))) return std::nullopt;
    port = port * 10 + (c - '0');
  }
  if (port > 65535) return std::nullopt;
  return port;
}

}  // namespace

std::optional<ListenAddress> parseListenAddress(std::string_view text, std::string& error) {
  ListenAddress address;
  if (text.empty()) return address;
  if (text == "off" || text == "OFF" || text == "Off") {
    address.off = true;
    return address;
  }
  std::string_view host, port = text;
  if (text.front() == '[') {
    std::size_t close = text.find(']');
    if (close == std::string_view::npos || close + 1 >= text.size() || text[close + 1] != ':') {
      error = "VARNEL_RIGCTLD: an IPv6 address is written [ADDRESS]:PORT";
      return std::nullopt;
    }
    host = text.substr(1, close - 1);
    port = text.substr(close + 2);
  } else if (std::size_t colon = text.rfind(':'); colon != std::string_view::npos) {
    host = text.substr(0, colon);
    port = text.substr(colon + 1);
  }
  auto number = parsePort(port);
  // Without a colon the port is the whole text, so an empty host is fine; in ":4532" the port has
  // 4 of the 5 characters, which gives the missing host away.
  if (!number || (host.empty() && port.size() != text.size())) {
    error = "VARNEL_RIGCTLD: \"" + std::string(text) + "\" is not off, PORT, ADDRESS:PORT or [IPV6]:PORT";
    return std::nullopt;
  }
  if (!host.empty()) address.host = std::string(host);
  address.port = *number;
  return address;
}

std::string describe(const std::string& host, int port) {
  bool v6 = host.find(':') != std::string::npos;
  return (v6 ? "[" + host + "]" : host) + ":" + std::to_string(port);
}

}  // namespace share
