/*
 * Runs parseSpotOptions over two tables, one of command lines it accepts and one of those it
 * refuses. Accepted addresses are compared through text(), which shows the port that was filled in
 * as well as the host. Refusals are compared by their whole message, so a change of wording in the
 * parser must be made here too.
 */
#include "spot/spot_options.h"

#include <gtest/gtest.h>

namespace spot {
namespace {

TEST(SpotOptions, ClusterCallAndRadioServer) {
  struct Case {
    std::vector<std::string> args;
    std::optional<std::string> environment;
    const char* cluster;
    const char* call;
    const char* rig;
  };
  // The third case sets both sources of the radio address and expects --rig to win. The later ones
  // leave --rig out, so the environment decides: "4600" gains the local address and "off" gives
  // the default.
  const Case cases[] = {
      {{"dxc.example.org", "w1aw"}, std::nullopt, "dxc.example.org:7300", "W1AW", "127.0.0.1:4532"},
      {{"dxc.example.org:8000", "W1AW/P"},
       std::nullopt,
       "dxc.example.org:8000",
       "W1AW/P",
       "127.0.0.1:4532"},
      {{"[::1]:7373", "W1AW", "--rig", "10.0.0.2:4533"},
       "127.0.0.1:9",
       "[::1]:7373",
       "W1AW",
       "10.0.0.2:4533"},
      {{"--rig", "[::1]:4600", "host", "W1AW"}, std::nullopt, "host:7300", "W1AW", "[::1]:4600"},
      {{"host", "W1AW"}, "127.0.0.1:4999", "host:7300", "W1AW", "127.0.0.1:4999"},
      {{"host", "W1AW"}, "4600", "host:7300", "W1AW", "127.0.0.1:4600"},
      {{"host", "W1AW"}, "off", "host:7300", "W1AW", "127.0.0.1:4532"},
  };
  for (const Case& c : cases) {
    ParsedOptions p = parseSpotOptions(c.args, c.environment);
    // An assertion rather than an expectation, because the lines below dereference the options.
    ASSERT_TRUE(p.options) << p.problem;
    EXPECT_EQ(p.options->cluster.text(), c.cluster);
    EXPECT_EQ(p.options->call, c.call);
    EXPECT_EQ(p.options->rig.text(), c.rig);
  }
}

TEST(SpotOptions, RefusedWithAReason) {
  struct Case {
    std::vector<std::string> args;
    const char* problem;
  };
  const Case cases[] = {
      {{}, "give the cluster's HOST[:PORT] and your call sign"},
      {{"host"}, "give the cluster's HOST[:PORT] and your call sign"},
      {{"host", "W1AW", "extra"}, "give the cluster's HOST[:PORT] and your call sign"},
      {{"host:99999", "W1AW"}, "not a cluster address: host:99999"},
      {{"host:", "W1AW"}, "not a cluster address: host:"},
      {{"::1", "W1AW"}, "not a cluster address: ::1"},
      {{"host", "W1 AW"}, "not a call sign: W1 AW"},
      {{"host", "W1AW", "--rig"}, "--rig needs ADDRESS:PORT"},
      {{"host", "W1AW", "--rig", "[::1"}, "not a radio server address: [::1"},
      {{"host", "W1AW", "-x"}, "unknown option -x"},
  };
  for (const Case& c : cases) {
    // With no environment value, a radio address refused here can only have come from --rig.
    ParsedOptions p = parseSpotOptions(c.args, std::nullopt);
    EXPECT_FALSE(p.options);
    EXPECT_EQ(p.problem, c.problem);
  }
}

}  // namespace
}  // namespace spot
