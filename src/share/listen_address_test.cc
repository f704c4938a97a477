/*
 * Checks the accepted and refused forms of the setting, the text describe gives back, and which
 * hosts count as loopback.
 */
#include "share/listen_address.h"

#include <gtest/gtest.h>

namespace share {
namespace {

TEST(ListenAddressTest, TheFormsOfTheSetting) {
  struct Case {
    const char* text;
    const char* host;
    int port;
    bool off;
  };
  // Host and port keep their defaults for the empty text and for "off"; a bare port changes the
  // port alone.
  const Case cases[] = {
      {"", "127.0.0.1", 4532, false},
      {"off", "127.0.0.1", 4532, true},
      {"4533", "127.0.0.1", 4533, false},
      {"0", "127.0.0.1", 0, false},
      {"192.168.1.5:4532", "192.168.1.5", 4532, false},
      {"[::1]:4600", "::1", 4600, false},
      {"0.0.0.0:65535", "0.0.0.0", 65535, false},
  };
  for (const Case& c : cases) {
    std::string error;
    auto a = parseListenAddress(c.text, error);
    ASSERT_TRUE(a) << c.text << ": " << error;
    EXPECT_EQ(a->host, c.host) << c.text;
    EXPECT_EQ(a->port, c.port) << c.text;
    EXPECT_EQ(a->off, c.off) << c.text;
  }
  for (const char* bad :
       {"65536", "port", "127.0.0.1:", ":4532", "[::1]", "[::1]4532", "1.2.3.4:x", "-1"}) {
    std::string error;
    EXPECT_FALSE(parseListenAddress(bad, error)) << bad;
    EXPECT_NE(error.find("VARNEL_RIGCTLD"), std::string::npos) << bad;
  }
  EXPECT_EQ(describe("127.0.0.1", 4532), "127.0.0.1:4532");
  EXPECT_EQ(describe("::1", 4532), "[::1]:4532");
}

TEST(ListenAddressTest, OnlyLoopbackKeepsTheServerToThisComputer) {
  for (const char* host :
       {"127.0.0.1", "127.255.0.9", "::1", "0:0:0:0:0:0:0:1", "0::1", "::0:1", "localhost"})
    EXPECT_TRUE(isLoopback(host)) << host;
  // The near misses matter here: three or five IPv4 parts, a part of 256, a second "::" and nine
  // IPv6 groups.
  for (const char* host :
       {"0.0.0.0", "192.168.1.5", "128.0.0.1", "::", "fe80::1", "1::1", "::2", "station", "127.0.0",
        "127.0.0.1.5", "127.0.0.256", "::1::", "0:0:0:0:0:0:0:0:1", ""})
    EXPECT_FALSE(isLoopback(host)) << host;
}

}  // namespace
}  // namespace share
