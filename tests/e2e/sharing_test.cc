// Hamlib's own network client, rigctl -m 2 (the client code of WSJT-X, fldigi and the
// loggers), against the built varnmain on the built ts940sim: reads cost no serial
// bytes, sets reach the radio and the screen, two clients at once, a garbage client.

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/wait.h>

#include <cstdio>
#include <sstream>
#include <thread>

#include "e2e/varnmain_terminal.h"

namespace {

using namespace std::chrono_literals;
using e2e::Session;
using e2e::Varnmain;

std::string onPath(const std::string& name) {
  const char* path = std::getenv("PATH");
  std::stringstream dirs(path ? path : "");
  std::string dir;
  while (std::getline(dirs, dir, ':')) {
    std::filesystem::path candidate = std::filesystem::path(dir.empty() ? "." : dir) / name;
    if (access(candidate.c_str(), X_OK) == 0) return candidate.string();
  }
  return {};
}

// One rigctl run with its commands, while varnmain's terminal is kept read; its output.
class Rigctl {
 public:
  Rigctl(const std::string& program, int port, const std::string& commands) {
    std::string line = "'" + program + "' -m 2 -r 127.0.0.1:" + std::to_string(port) + " " + commands + " 2>/dev/null";
    pipe_ = popen(line.c_str(), "r");
  }
  ~Rigctl() {
    if (pipe_) pclose(pipe_);
  }
  // Reads to the end, pumping the terminal meanwhile (bounded by 20 s).
  std::string output(Varnmain& vm) {
    if (!pipe_) return "popen failed";
    int fd = fileno(pipe_);
    auto end = std::chrono::steady_clock::now() + 20s;
    std::string out;
    while (std::chrono::steady_clock::now() < end) {
      pollfd p{fd, POLLIN, 0};
      if (poll(&p, 1, 20) > 0) {
        char buf[512];
        ssize_t n = read(fd, buf, sizeof buf);
        if (n <= 0) break;
        out.append(buf, static_cast<std::size_t>(n));
      }
      vm.pump(10ms);
    }
    pclose(pipe_);
    pipe_ = nullptr;
    return out;
  }

 private:
  std::FILE* pipe_ = nullptr;
};

int connectTo(int port) {
  int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_port = htons(static_cast<uint16_t>(port));
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) {
    close(fd);
    return -1;
  }
  return fd;
}

class SharingEndToEnd : public ::testing::Test {
 protected:
  void SetUp() override {
    rigctl_ = onPath("rigctl");
    if (rigctl_.empty()) GTEST_SKIP() << "rigctl is not installed (Debian: libhamlib-utils)";
  }
  // The port the title screen names, served on any free one.
  int titlePort(Varnmain& vm) {
    const std::string marker = "rigctl on 127.0.0.1:";
    if (!vm.waitFor(marker, 20s)) return -1;
    std::string screen = vm.dump();
    return std::atoi(screen.c_str() + screen.find(marker) + marker.size());
  }
  std::string rigctl(Varnmain& vm, int port, const std::string& commands) {
    return Rigctl(rigctl_, port, commands).output(vm);
  }
  std::string rigctl_;
};

TEST_F(SharingEndToEnd, RigctlReadsWithoutTouchingTheLineAndSetsAsTheFunctionKeysDo) {
  Session s("003");
  ASSERT_TRUE(s.sim.ready()) << s.sim.stderrText();
  Varnmain vm(s.folder, [] { setenv("VARNEL_RIGCTLD", "127.0.0.1:0", 1); });
  int port = titlePort(vm);
  ASSERT_GT(port, 0) << vm.dump();
  ASSERT_TRUE(vm.waitFor("Press any key to continue", 20s)) << vm.dump();
  vm.type(" ");
  ASSERT_TRUE(vm.waitFor("14.250.00 USB VA")) << vm.dump();
  vm.pump(500ms);

  std::string before = s.wireIn();
  EXPECT_EQ(rigctl(vm, port, "f VFOA m VFOA v s VFOA t VFOA"), "14250000\nUSB\n2400\nVFOA\n0\nVFOA\n0\n");
  EXPECT_EQ(rigctl(vm, port, "f VFOB m VFOB"), "7050000\nLSB\n2400\n");
  vm.pump(300ms);
  EXPECT_EQ(s.wireIn(), before);  // opening, reading and closing sent the radio nothing

  EXPECT_EQ(rigctl(vm, port, "F VFOA 14074000"), "");
  ASSERT_TRUE(s.waitForWire("fA00014074000;", 10s, &vm)) << s.wireIn();
  EXPECT_TRUE(vm.waitFor("14.074.00 USB VA")) << vm.dump();
  EXPECT_EQ(rigctl(vm, port, "f VFOA"), "14074000\n");

  EXPECT_EQ(rigctl(vm, port, "M VFOA LSB 2400"), "");
  ASSERT_TRUE(s.waitForWire("md1;", 10s, &vm)) << s.wireIn();
  EXPECT_TRUE(vm.waitFor("14.074.00 LSB VA")) << vm.dump();

  EXPECT_EQ(rigctl(vm, port, "V VFOB"), "");
  ASSERT_TRUE(s.waitForWire("fn1;", 10s, &vm)) << s.wireIn();
  vm.pump(500ms);
  EXPECT_EQ(rigctl(vm, port, "v"), "VFOB\n");

  EXPECT_EQ(rigctl(vm, port, "S VFOB 1 VFOA"), "");
  ASSERT_TRUE(s.waitForWire("sp1;", 10s, &vm)) << s.wireIn();
  vm.pump(500ms);
  EXPECT_EQ(rigctl(vm, port, "s VFOB i VFOB"), "1\nVFOA\n14074000\n");

  // rigctl keys the radio and leaves at once: the radio goes back to receive.
  EXPECT_EQ(rigctl(vm, port, "T VFOB 1"), "");
  ASSERT_TRUE(s.waitForWire("TX;", 10s, &vm)) << s.wireIn();
  ASSERT_TRUE(s.waitForWire("RX;", 10s, &vm)) << s.wireIn();
  EXPECT_LT(s.wireIn().find("TX;"), s.wireIn().rfind("RX;"));

  vm.type(e2e::kF10);
  ASSERT_TRUE(vm.waitForExit()) << vm.dump();
  EXPECT_EQ(connectTo(port), -1);  // Quit closed the port
}

TEST_F(SharingEndToEnd, TwoClientsAtOnceAndAGarbageClientBesideThem) {
  Session s("004");
  ASSERT_TRUE(s.sim.ready()) << s.sim.stderrText();
  Varnmain vm(s.folder, [] { setenv("VARNEL_RIGCTLD", "127.0.0.1:0", 1); });
  int port = titlePort(vm);
  ASSERT_GT(port, 0) << vm.dump();
  ASSERT_TRUE(vm.waitFor("Press any key to continue", 20s)) << vm.dump();
  vm.type(" ");
  ASSERT_TRUE(vm.waitFor("14.250.00 USB VA")) << vm.dump();

  int garbage = connectTo(port);
  ASSERT_GE(garbage, 0);
  std::string junk = std::string("\x01\x02\xff\n") + std::string(3000, 'x');
  ASSERT_EQ(write(garbage, junk.data(), junk.size()), static_cast<ssize_t>(junk.size()));

  Rigctl first(rigctl_, port, "f VFOA f VFOB m VFOA");
  Rigctl second(rigctl_, port, "m VFOB f VFOA");
  EXPECT_EQ(first.output(vm), "14250000\n7050000\nUSB\n2400\n");
  EXPECT_EQ(second.output(vm), "LSB\n2400\n14250000\n");

  // The garbage client had its one line answered, then was let go for the long one.
  std::string answer;
  char buf[256];
  for (int i = 0; i < 100; ++i) {
    pollfd p{garbage, POLLIN, 0};
    if (poll(&p, 1, 50) <= 0) {
      vm.pump(10ms);
      continue;
    }
    ssize_t n = read(garbage, buf, sizeof buf);
    if (n <= 0) break;
    answer.append(buf, static_cast<std::size_t>(n));
  }
  close(garbage);
  EXPECT_EQ(answer, "RPRT -4\n");
  EXPECT_EQ(rigctl(vm, port, "f VFOA"), "14250000\n");  // still serving

  vm.type(e2e::kF10);
  ASSERT_TRUE(vm.waitForExit()) << vm.dump();
}

}  // namespace
