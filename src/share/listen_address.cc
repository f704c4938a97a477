/*
 * Turns the setting's text into a host and port, and judges whether a host is loopback.
 * parseListenAddress splits off the port and checks it, but takes the host as written. isLoopback
 * reads the host as IPv4 first and then as IPv6, with no name lookup; the two address parsers
 * serve it alone.
 */
#include "share/listen_address.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <vector>

namespace share {
namespace {

std::optional<int> parsePort(std::string_view text) {
  // Five digits at most keep the sum within an int: 99999 is the largest it can reach before the
  // range check. Leading zeros pass, so "00080" is 80.
  if (text.empty() || text.size() > 5) return std::nullopt;
  int port = 0;
  for (char c : text) {
    if (!std::isdigit(static_cast<unsigned char>(c))) return std::nullopt;
    port = port * 10 + (c - '0');
  }
  if (port > 65535) return std::nullopt;
  return port;
}

// Gives one part more than there are separators, empty ones included: "127..1" gives "127", "" and
// "1". The callers rely on this to refuse stray dots and colons.
std::vector<std::string_view> split(std::string_view text, char at) {
  std::vector<std::string_view> parts;
  for (std::size_t from = 0;;) {
    std::size_t to = text.find(at, from);
    parts.push_back(
        text.substr(from, to == std::string_view::npos ? std::string_view::npos : to - from));
    if (to == std::string_view::npos) return parts;
    from = to + 1;
  }
}

// The four numbers of a dotted IPv4 address.
std::optional<std::array<int, 4>> ipv4Parts(std::string_view text) {
  std::vector<std::string_view> parts = split(text, '.');
  if (parts.size() != 4) return std::nullopt;
  std::array<int, 4> out{};
  for (std::size_t i = 0; i < 4; ++i) {
    auto n = parsePort(parts[i]);
    if (!n || parts[i].size() > 3 || *n > 255) return std::nullopt;
    out[i] = *n;
  }
  return out;
}

// The eight groups of an IPv6 address, "::" filled with zeros.
std::optional<std::array<int, 8>> ipv6Groups(std::string_view text) {
  // Only the first "::" is the gap. A second one leaves an empty group in the tail, which the
  // lambda refuses.
  std::size_t gap = text.find("::");
  std::string_view head = text.substr(0, gap);
  std::string_view tail = gap == std::string_view::npos ? std::string_view() : text.substr(gap + 2);
  auto groups = [](std::string_view part, std::vector<int>& into) {
    if (part.empty()) return true;
    for (std::string_view g : split(part, ':')) {
      if (g.empty() || g.size() > 4) return false;
      int value = 0;
      for (char c : g) {
        if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
        value =
            value * 16 +
            (std::isdigit(static_cast<unsigned char>(c)) ? c - '0' : (std::tolower(c) - 'a' + 10));
      }
      into.push_back(value);
    }
    return true;
  };
  std::vector<int> front, back;
  if (!groups(head, front) || !groups(tail, back)) return std::nullopt;
  const std::size_t given = front.size() + back.size();
  // Without a gap all eight groups must be there; with one, at most seven, so that "::" stands for
  // at least one zero group.
  if (gap == std::string_view::npos ? given != 8 : given > 7) return std::nullopt;
  std::array<int, 8> out{};
  std::copy(front.begin(), front.end(), out.begin());
  // The tail is set against the end: "::0:1" puts 0 in group 6 and 1 in group 7, and the groups
  // between stay zero.
  std::copy(back.begin(), back.end(), out.end() - static_cast<std::ptrdiff_t>(back.size()));
  return out;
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
  // An empty host is right only when the whole text is the port. ":4532" leaves a port of 4
  // characters out of 5 and is refused.
  if (!number || (host.empty() && port.size() != text.size())) {
    error = "VARNEL_RIGCTLD: \"" + std::string(text) +
            "\" is not off, PORT, ADDRESS:PORT or [IPV6]:PORT";
    return std::nullopt;
  }
  if (!host.empty()) address.host = std::string(host);
  address.port = *number;
  return address;
}

bool isLoopback(const std::string& host) {
  if (host == "localhost") return true;
  if (auto v4 = ipv4Parts(host)) return (*v4)[0] == 127;
  auto v6 = ipv6Groups(host);
  // The first seven groups must be zero and the last one 1. A name parses as neither kind of
  // address, so v6 is empty and the answer is false.
  return v6 && std::all_of(v6->begin(), v6->end() - 1, [](int g) { return g == 0; }) &&
         v6->back() == 1;
}

std::string describe(const std::string& host, int port) {
  bool v6 = host.find(':') != std::string::npos;
  return (v6 ? "[" + host + "]" : host) + ":" + std::to_string(port);
}

}  // namespace share
