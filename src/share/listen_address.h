#pragma once
// Where the network server listens, from VARNEL_RIGCTLD: unset or empty for the default
// 127.0.0.1:4532, "off" for nowhere, "PORT", "ADDRESS:PORT" or "[IPV6]:PORT". Port 0 is
// any free port.

#include <optional>
#include <string>
#include <string_view>

namespace share {

struct ListenAddress {
  std::string host = "127.0.0.1";
  int port = 4532;
  bool off = false;
};

// Nothing, with why in `error`, when the text is none of the forms above.
std::optional<ListenAddress> parseListenAddress(std::string_view text, std::string& error);

// Whether only this computer reaches the host: 127.0.0.0/8, ::1 or localhost. A name
// other than localhost counts as reaching further, whatever it resolves to now.
bool isLoopback(const std::string& host);

// "127.0.0.1:4532", "[::1]:4532": as the operator would type it.
std::string describe(const std::string& host, int port);

}  // namespace share
