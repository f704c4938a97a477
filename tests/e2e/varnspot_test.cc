// The built varnspot on a pseudo-terminal, against a cluster stand-in on loopback and the
// built varnmain on the built ts940sim: a spot's Enter reaches the radio as varnmain's
// own Freq and Mode commands do, and what it did shows on both screens.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "harness/loopback_stand_in.h"
#include "harness/terminal_start.h"
#include "harness/varnmain_terminal.h"

namespace {

using namespace std::chrono_literals;
using harness::LoopbackStandIn;
using harness::Session;
using harness::Varnmain;

// Both terminals read and the cluster served until done() holds, or limit passes.
bool pumpUntil(Varnmain& vm, Varnmain& spot, LoopbackStandIn& cluster,
               const std::function<bool()>& done, std::chrono::milliseconds limit = 10s) {
  auto end = std::chrono::steady_clock::now() + limit;
  while (std::chrono::steady_clock::now() < end) {
    cluster.serve();
    if (done()) return true;
    vm.pump(10ms);
    spot.pump(10ms);
  }
  return false;
}

bool shows(Varnmain& terminal, const std::string& text) {
  return terminal.dump().find(text) != std::string::npos;
}

TEST(VarnspotEndToEnd, EnterTunesTheRadioThroughVarnmain) {
  Session s("003");
  ASSERT_TRUE(s.sim.ready()) << s.sim.stderrText();
  Varnmain vm(s.folder, [] { setenv("VARNEL_RIGCTLD", "127.0.0.1:0", 1); });
  int port = harness::titlePort(vm);
  ASSERT_GT(port, 0) << vm.dump();
  ASSERT_TRUE(harness::startToStatus(vm));

  LoopbackStandIn cluster;
  cluster.setGreeting("\xff\xfb\x01login: ");
  Varnmain spot(s.folder, {}, "varnspot",
                {"127.0.0.1:" + std::to_string(cluster.port()), "n0call", "--rig",
                 "127.0.0.1:" + std::to_string(port)});
  ASSERT_TRUE(pumpUntil(vm, spot, cluster, [&] {
    return cluster.received().find("N0CALL\r\n") != std::string::npos;
  })) << spot.dump();
  cluster.send(
      "DX de W1AW:      14025.0  JA1XYZ       up 1                           1234Z\r\n"
      "DX de K1TTT:     21074.0  PY2XX        FT8 -12dB                      1235Z MA\r\n");
  ASSERT_TRUE(pumpUntil(vm, spot, cluster, [&] { return shows(spot, "2 of 2 spots"); }))
      << spot.dump();

  spot.press(harness::kDown);
  spot.press("\r");  // JA1XYZ in the CW portion of 20 m
  ASSERT_TRUE(pumpUntil(vm, spot, cluster, [&] {
    return shows(spot, "Radio: Tuned to JA1XYZ, 14.025 CW");
  })) << spot.dump();
  // The answer comes once the commands are on their way: the radio has them soon after.
  auto reached = [&](const char* command) {
    return pumpUntil(vm, spot, cluster,
                     [&] { return s.wireIn().find(command) != std::string::npos; });
  };
  EXPECT_TRUE(reached("fA00014025000;")) << s.wireIn();
  EXPECT_TRUE(reached("md3;")) << s.wireIn();
  EXPECT_TRUE(pumpUntil(vm, spot, cluster, [&] { return shows(vm, "14.025.00 CW  VA"); }))
      << vm.dump();

  spot.press(harness::kUp);
  spot.press("\r");  // PY2XX, FT8: USB
  ASSERT_TRUE(pumpUntil(vm, spot, cluster, [&] {
    return shows(spot, "Radio: Tuned to PY2XX, 21.074 USB");
  })) << spot.dump();
  EXPECT_TRUE(reached("fA00021074000;")) << s.wireIn();

  // varnmain gone: said plainly, and the list goes on.
  vm.type(harness::kF10);
  ASSERT_TRUE(vm.waitForExit()) << vm.dump();
  spot.press("\r");
  ASSERT_TRUE(pumpUntil(vm, spot, cluster, [&] {
    return shows(spot, "No radio at 127.0.0.1:" + std::to_string(port) + ": start varnmain first");
  })) << spot.dump();
  cluster.send("DX de G4ABC:      7012.0  OH2BH        CW                             1236Z\r\n");
  EXPECT_TRUE(pumpUntil(vm, spot, cluster, [&] { return shows(spot, "OH2BH"); })) << spot.dump();

  spot.type("q");
  EXPECT_TRUE(spot.waitForExit()) << spot.dump();
}

// A window made larger and smaller again: the list fills it each time.
TEST(VarnspotEndToEnd, TheListFillsTheWindowAsItIsResized) {
  Session s("003");  // its folder; no radio is asked
  LoopbackStandIn cluster;
  cluster.setGreeting("login: ");
  Varnmain spot(s.folder, {}, "varnspot",
                {"127.0.0.1:" + std::to_string(cluster.port()), "n0call"});
  auto until = [&](const std::function<bool()>& done) {
    auto end = std::chrono::steady_clock::now() + 10s;
    while (std::chrono::steady_clock::now() < end) {
      cluster.serve();
      if (done()) return true;
      spot.pump(10ms);
    }
    return false;
  };
  std::string spots;
  for (int i = 0; i < 40; ++i)
    spots += "DX de W1AW:  " + std::to_string(14000 + i) + ".0  K" + std::to_string(i) +
             "AA  CW  1234Z\r\n";
  ASSERT_TRUE(until([&] { return cluster.received().find("N0CALL\r\n") != std::string::npos; }))
      << spot.dump();
  cluster.send(spots);
  ASSERT_TRUE(until([&] { return shows(spot, "40 of 40 spots"); })) << spot.dump();
  EXPECT_EQ(spot.row(20).substr(0, 22), "1234Z  14022.0  K22AA ");  // 18 rows at 80 x 25

  ASSERT_TRUE(spot.resize(40, 120));
  ASSERT_TRUE(until([&] { return spot.row(40).substr(0, 10) == "Enter Tune"; })) << spot.dump();
  EXPECT_EQ(spot.row(35).substr(0, 22), "1234Z  14007.0  K7AA  ") << spot.dump();  // 33 rows
  EXPECT_EQ(spot.row(39).substr(0, 8), "Showing:");

  // The terminal keeps the bottom rows when it shrinks: only the redrawn list tells.
  ASSERT_TRUE(spot.resize(30, 100));
  ASSERT_TRUE(until([&] { return spot.row(25).substr(0, 22) == "1234Z  14017.0  K17AA "; }))
      << spot.dump();
  EXPECT_EQ(spot.row(30).substr(0, 10), "Enter Tune");  // 23 rows of spots
  EXPECT_EQ(spot.row(29).substr(0, 8), "Showing:");
  EXPECT_EQ(spot.row(26), std::string(100, ' '));

  // Idle, it sleeps in its wait rather than looking at its connections every few ms.
  auto wakeUps = [&] {
    std::string status = harness::readFile("/proc/" + std::to_string(spot.pid()) + "/status");
    std::size_t at = status.find("voluntary_ctxt_switches:");
    return at == std::string::npos ? -1L : std::atol(status.c_str() + at + 24);
  };
  long before = wakeUps();
  ASSERT_GE(before, 0);
  spot.pump(1s);
  EXPECT_LT(wakeUps() - before, 10);

  spot.type("q");
  EXPECT_TRUE(spot.waitForExit()) << spot.dump();
}

}  // namespace
