/*
 * Turns the command line and the radio server's address from the environment into checked
 * SpotOptions, or into the first problem found. One pass separates the value of --rig from the
 * plain words, so the option may stand before, between or after them. The cluster, the call and
 * the radio server are then checked in that order.
 */
#include "spot/spot_options.h"

#include <cctype>

namespace spot {
namespace {

bool plausibleCall(const std::string& call) {
  if (call.empty() || call.size() > 12) return false;
  for (char c : call)
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '/' && c != '-') return false;
  return true;
}

}  // namespace

ParsedOptions parseSpotOptions(const std::vector<std::string>& args,
                               const std::optional<std::string>& rigFromEnvironment) {
  std::vector<std::string> plain;
  std::optional<std::string> rigText;
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--rig") {
      if (i + 1 >= args.size()) return {std::nullopt, "--rig needs ADDRESS:PORT"};
      // Stepping i past the value keeps it from being taken for a plain word; a second --rig
      // replaces the first.
      rigText = args[++i];
    } else if (args[i].size() > 1 && args[i][0] == '-') {
      return {std::nullopt, "unknown option " + args[i]};
    } else {
      plain.push_back(args[i]);
    }
  }
  if (plain.size() != 2) return {std::nullopt, "give the cluster's HOST[:PORT] and your call sign"};
  SpotOptions o;
  std::optional<HostPort> cluster = parseHostPort(plain[0], kClusterPort);
  if (!cluster) return {std::nullopt, "not a cluster address: " + plain[0]};
  o.cluster = *cluster;
  o.call = plain[1];
  for (char& c : o.call) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  if (!plausibleCall(o.call)) return {std::nullopt, "not a call sign: " + plain[1]};
  if (!rigText) rigText = rigFromEnvironment;
  // Both "off" and an empty text select the default, whether they came from --rig or the
  // environment.
  if (!rigText || *rigText == "off" || rigText->empty()) rigText = kDefaultRig;
  // varnmain takes a bare port for its own machine.
  bool bare = rigText->find_first_not_of("0123456789") == std::string::npos;
  std::optional<HostPort> rig = parseHostPort(bare ? "127.0.0.1:" + *rigText : *rigText, kRigPort);
  if (!rig) return {std::nullopt, "not a radio server address: " + *rigText};
  o.rig = *rig;
  return {o, ""};
}

}  // namespace spot
