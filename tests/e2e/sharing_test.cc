// Hamlib's own network client, rigctl -m 2 (the client code of WSJT-X, fldigi and the
// loggers), against the built varnmain on the built ts940sim: reads cost no serial
// bytes, sets reach the radio and the screen, two clients at once, a garbage client.

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/wait.h>

#include <csignal>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <thread>

#include "harness/loopback_client.h"
#include "harness/terminal_start.h"
#include "harness/varnmain_terminal.h"

namespace {

using namespace std::chrono_literals;
using harness::Session;
using harness::Varnmain;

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

// One client run (a shell line), while varnmain's terminal is kept read; its output.
class Client {
 public:
  explicit Client(const std::string& line) { pipe_ = popen(line.c_str(), "r"); }
  ~Client() {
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

// One rigctl -m 2 run with its commands against the port.
struct Rigctl : Client {
  Rigctl(const std::string& program, int port, const std::string& commands)
      : Client("'" + program + "' -m 2 -r 127.0.0.1:" + std::to_string(port) + " " + commands +
               " 2>/dev/null") {}
};

constexpr const char* kPgDn = "\x1b[6~";

class SharingEndToEnd : public ::testing::Test {
 protected:
  void SetUp() override {
    rigctl_ = onPath("rigctl");
    if (rigctl_.empty()) GTEST_SKIP() << "rigctl is not installed (Debian: libhamlib-utils)";
  }
  // varnmain on the operating screen of a fresh session, serving on any free port.
  int startServing(Varnmain& vm) {
    int port = harness::titlePort(vm);
    if (port <= 0 || !harness::startToStatus(vm)) return -1;
    vm.pump(500ms);
    return port;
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
  int port = harness::titlePort(vm);
  ASSERT_GT(port, 0) << vm.dump();
  ASSERT_TRUE(harness::startToStatus(vm));
  vm.pump(500ms);

  std::string before = s.wireIn();
  EXPECT_EQ(rigctl(vm, port, "f VFOA m VFOA v s VFOA t VFOA"),
            "14250000\nUSB\n2400\nVFOA\n0\nVFOA\n0\n");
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

  vm.type(harness::kF10);
  ASSERT_TRUE(vm.waitForExit()) << vm.dump();
  EXPECT_EQ(harness::connectLoopback(port), -1);  // Quit closed the port
}

TEST_F(SharingEndToEnd, TwoClientsAtOnceAndAGarbageClientBesideThem) {
  Session s("004");
  ASSERT_TRUE(s.sim.ready()) << s.sim.stderrText();
  Varnmain vm(s.folder, [] { setenv("VARNEL_RIGCTLD", "127.0.0.1:0", 1); });
  int port = harness::titlePort(vm);
  ASSERT_GT(port, 0) << vm.dump();
  ASSERT_TRUE(harness::startToStatus(vm));

  int garbage = harness::connectLoopback(port);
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

  vm.type(harness::kF10);
  ASSERT_TRUE(vm.waitForExit()) << vm.dump();
}

}  // namespace

namespace {

// Hamlib's Python binding (Debian's python3-hamlib), model 2 at the server's address: the
// reads and sets a logger or a digital-mode program makes through Hamlib's C API.
constexpr const char* kPythonClient = R"(
import sys, Hamlib
Hamlib.rig_set_debug(Hamlib.RIG_DEBUG_NONE)
rig = Hamlib.Rig(Hamlib.RIG_MODEL_NETRIGCTL)
rig.set_conf("rig_pathname", sys.argv[1])
rig.open()
print(int(rig.get_freq(Hamlib.RIG_VFO_A)))
rig.set_freq(Hamlib.RIG_VFO_A, 7074000)
print(int(rig.get_freq(Hamlib.RIG_VFO_A)))
rig.set_mode(Hamlib.RIG_MODE_CW, 500, Hamlib.RIG_VFO_A)
mode, width = rig.get_mode(Hamlib.RIG_VFO_A)
print(Hamlib.rig_strrmode(mode))
rig.set_vfo(Hamlib.RIG_VFO_B)
print(Hamlib.rig_strvfo(rig.get_vfo()))
rig.set_split_vfo(Hamlib.RIG_SPLIT_ON, Hamlib.RIG_VFO_A, Hamlib.RIG_VFO_B)
print(rig.error_status, int(rig.get_split_freq(Hamlib.RIG_VFO_B)))
rig.set_ptt(Hamlib.RIG_VFO_B, Hamlib.RIG_PTT_ON)
print(rig.get_ptt(Hamlib.RIG_VFO_B))
rig.set_ptt(Hamlib.RIG_VFO_B, Hamlib.RIG_PTT_OFF)
print(rig.get_ptt(Hamlib.RIG_VFO_B))
print(rig.error_status)
rig.close()
)";

const char* kDebianPython = "/usr/bin/python3";

bool pythonHasHamlib() {
  std::string line = std::string(kDebianPython) + " -c 'import Hamlib' 2>/dev/null";
  return std::system(line.c_str()) == 0;
}

TEST_F(SharingEndToEnd, HamlibsPythonBindingReadsAndSetsFrequencyModeVfoSplitAndPtt) {
  if (!pythonHasHamlib())
    GTEST_SKIP() << "Hamlib's Python binding is not installed (Debian: python3-hamlib)";
  Session s("003");
  ASSERT_TRUE(s.sim.ready()) << s.sim.stderrText();
  Varnmain vm(s.folder, [] { setenv("VARNEL_RIGCTLD", "127.0.0.1:0", 1); });
  int port = startServing(vm);
  ASSERT_GT(port, 0) << vm.dump();
  std::string script = (std::filesystem::path(s.folder) / "client.py").string();
  std::ofstream(script) << kPythonClient;
  Client python(std::string(kDebianPython) + " '" + script + "' 127.0.0.1:" + std::to_string(port) +
                " 2>&1");
  EXPECT_EQ(python.output(vm), "14250000\n7074000\nCW\nVFOB\n0 7074000\n1\n0\n0\n");
  for (const char* command : {"fA00007074000;", "md3;", "fn1;", "sp1;", "TX;", "RX;"})
    EXPECT_TRUE(s.waitForWire(command, 5s, &vm)) << command << " not on the wire:\n" << s.wireIn();
  vm.type(harness::kF10);
  ASSERT_TRUE(vm.waitForExit()) << vm.dump();
}

// rigctld -m 2 in front of varnmain, as a station with several programs runs it: rigctl
// talks to the proxy, which talks to us.
TEST_F(SharingEndToEnd, RigctldAsAProxyInFrontOfTheServer) {
  std::string rigctld = onPath("rigctld");
  if (rigctld.empty()) GTEST_SKIP() << "rigctld is not installed (Debian: libhamlib-utils)";
  Session s("003");
  ASSERT_TRUE(s.sim.ready()) << s.sim.stderrText();
  Varnmain vm(s.folder, [] { setenv("VARNEL_RIGCTLD", "127.0.0.1:0", 1); });
  int port = startServing(vm);
  ASSERT_GT(port, 0) << vm.dump();
  int proxyPort = harness::freeLoopbackPort();
  ASSERT_GT(proxyPort, 0);
  pid_t proxy = fork();
  if (proxy == 0) {
    std::string target = "127.0.0.1:" + std::to_string(port), listen = std::to_string(proxyPort);
    freopen("/dev/null", "w", stderr);
    execl(rigctld.c_str(), rigctld.c_str(), "-m", "2", "-r", target.c_str(), "-T", "127.0.0.1",
          "-t", listen.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  ASSERT_GT(proxy, 0);
  for (int i = 0; i < 100 && harness::connectLoopback(proxyPort) < 0; ++i) vm.pump(50ms);
  // The proxy is not in VFO mode: its clients name no VFO.
  EXPECT_EQ(rigctl(vm, proxyPort, "f m"), "14250000\nUSB\n2400\n");
  EXPECT_EQ(rigctl(vm, proxyPort, "F 7050055"), "");
  ASSERT_TRUE(s.waitForWire("fA00007050050;", 10s, &vm)) << s.wireIn();  // the radio's 10 Hz step
  EXPECT_EQ(rigctl(vm, proxyPort, "f"), "7050050\n");
  EXPECT_EQ(rigctl(vm, proxyPort, "M LSB 2400 m"), "LSB\n2400\n");
  ASSERT_TRUE(s.waitForWire("md1;", 10s, &vm)) << s.wireIn();
  kill(proxy, SIGTERM);
  waitpid(proxy, nullptr, 0);
  vm.type(harness::kF10);
  ASSERT_TRUE(vm.waitForExit()) << vm.dump();
}

// While the Freq question waits for the operator a client's set runs; while the operator
// transmits, a client neither retunes the radio nor ends the transmission.
TEST_F(SharingEndToEnd, ASetDuringAnOpenQuestionAndDuringTheOperatorsTransmission) {
  Session s("003");
  ASSERT_TRUE(s.sim.ready()) << s.sim.stderrText();
  Varnmain vm(s.folder, [] { setenv("VARNEL_RIGCTLD", "127.0.0.1:0", 1); });
  int port = startServing(vm);
  ASSERT_GT(port, 0) << vm.dump();

  vm.type(harness::kF2);
  ASSERT_TRUE(vm.waitFor("Src (ABM##HLVQ):")) << vm.dump();
  EXPECT_EQ(rigctl(vm, port, "F VFOA 14074000 f VFOA"), "14074000\n");
  ASSERT_TRUE(s.waitForWire("fA00014074000;", 10s, &vm)) << s.wireIn();
  vm.type("Q");
  EXPECT_TRUE(vm.waitFor("14.074.00 USB VA")) << vm.dump();

  vm.type(kPgDn);
  ASSERT_TRUE(s.waitForWire("TX;", 10s, &vm)) << s.wireIn();
  vm.pump(500ms);
  for (const char* refused : {"F VFOA 7000000", "T VFOA 0"})
    EXPECT_NE(rigctl(vm, port, refused).find("Command rejected by the rig"), std::string::npos)
        << refused;
  EXPECT_EQ(rigctl(vm, port, "t VFOA f VFOA"), "1\n14074000\n");
  vm.pump(500ms);
  std::string wire = s.wireIn();
  EXPECT_EQ(wire.find("fA00007000000;"), std::string::npos) << wire;
  EXPECT_EQ(wire.find("RX;", wire.find("TX;")), std::string::npos) << wire;
  vm.type(kPgDn);
  ASSERT_TRUE(s.waitForWire("RX;", 10s, &vm)) << s.wireIn();
  vm.type(harness::kF10);
  ASSERT_TRUE(vm.waitForExit()) << vm.dump();
}

}  // namespace
