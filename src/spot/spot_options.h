#pragma once
// varnspot's command line: HOST[:PORT] CALLSIGN [--rig ADDRESS:PORT].

#include <optional>
#include <string>
#include <vector>

#include "spot/host_port.h"

namespace spot {

inline constexpr int kClusterPort = 7300;
inline constexpr const char* kRigVariable = "VARNEL_RIGCTLD";
inline constexpr const char* kDefaultRig = "127.0.0.1:4532";
inline constexpr int kRigPort = 4532;

struct SpotOptions {
  HostPort cluster;
  std::string call;  // upper case
  HostPort rig;
};

// The options, or why they are refused. rigFromEnvironment is VARNEL_RIGCTLD when set.
struct ParsedOptions {
  std::optional<SpotOptions> options;
  std::string problem;
};
ParsedOptions parseSpotOptions(const std::vector<std::string>& args,
                               const std::optional<std::string>& rigFromEnvironment);

}  // namespace spot
