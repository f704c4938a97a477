/*
 * Converts between the operator's address text and a host with a port; square brackets keep an
 * IPv6 host's colons apart from the one before the port.
 */
#include "spot/host_port.h"

#include <charconv>

namespace spot {

std::string HostPort::text() const {
  bool v6 = host.find(':') != std::string::npos;
  return (v6 ? "[" + host + "]" : host) + ":" + std::to_string(port);
}

std::optional<HostPort> parseHostPort(std::string_view text, int defaultPort) {
  HostPort hp{std::string(text), defaultPort};
  std::string_view portText;
  if (!text.empty() && text.front() == '[') {
    std::size_t close = text.find(']');
    if (close == std::string_view::npos) return std::nullopt;
    // For "[::1]:7300" close is 4, so the host is the 3 characters "::1" and ":7300" is left for
    // the port.
    hp.host = std::string(text.substr(1, close - 1));
    std::string_view after = text.substr(close + 1);
    if (!after.empty()) {
      if (after.front() != ':') return std::nullopt;
      portText = after.substr(1);
      if (portText.empty()) return std::nullopt;
    }
  } else if (std::size_t colon = text.find(':'); colon != std::string_view::npos) {
    if (text.find(':', colon + 1) != std::string_view::npos) return std::nullopt;  // bare IPv6
    hp.host = std::string(text.substr(0, colon));
    portText = text.substr(colon + 1);
    if (portText.empty()) return std::nullopt;
  }
  if (hp.host.empty()) return std::nullopt;
  if (!portText.empty()) {
    int port = 0;
    auto [ptr, ec] = std::from_chars(portText.data(), portText.data() + portText.size(), port);
    // from_chars stops at the first non-digit, so the end check refuses "73x"; a number too big
    // for int comes back in ec.
    if (ec != std::errc() || ptr != portText.data() + portText.size() || port < 1 || port > 65535)
      return std::nullopt;
    hp.port = port;
  }
  return hp;
}

}  // namespace spot
