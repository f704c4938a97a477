// The network server measured side by side with Hamlib's rigctld -m 2011 (the TS-940S
// backend) on the same simulator in one run: how soon a frequency set on an idle radio is
// answered (goal: within 50 ms and under a third of rigctld's time), and the CPU that 16
// clients polling frequency and mode at 10 Hz cost (goal: at most half of rigctld's).

#include <arpa/inet.h>
#include <benchmark/benchmark.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <pty.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "harness/loopback_client.h"
#include "harness/ts940sim_process.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

std::string onPath(const std::string& name) {
  const char* path = std::getenv("PATH");
  std::stringstream dirs(path ? path : "");
  std::string dir;
  while (std::getline(dirs, dir, ':')) {
    fs::path candidate = fs::path(dir.empty() ? "." : dir) / name;
    if (access(candidate.c_str(), X_OK) == 0) return candidate.string();
  }
  return {};
}

// User and system CPU seconds a process has used so far.
double cpuSeconds(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::istringstream fields(text.substr(text.rfind(')') + 2));
  std::string field;
  double ticks = 0;
  for (int i = 3; i <= 15 && fields >> field; ++i)
    if (i == 14 || i == 15) ticks += std::stod(field);
  return ticks / static_cast<double>(sysconf(_SC_CLK_TCK));
}

// varnmain on a pseudo-terminal nobody looks at (its output drained), serving on `port`,
// taken past the start-up pause to the operating screen.
class VarnmainProcess {
 public:
  VarnmainProcess(const fs::path& folder, int port) {
    winsize ws{25, 80, 0, 0};
    pid_ = forkpty(&master_, nullptr, nullptr, &ws);
    if (pid_ == 0) {
      if (chdir(folder.c_str()) != 0) _exit(126);
      setenv("TERM", "xterm-256color", 1);
      setenv("VARNEL_COM1", (folder / "ts940").c_str(), 1);
      setenv("VARNEL_RIGCTLD", ("127.0.0.1:" + std::to_string(port)).c_str(), 1);
      std::string program = std::string(VARNEL_BIN) + "/varnmain";
      execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
      _exit(127);
    }
    drainer_ = std::thread([this] {
      char buf[4096];
      while (!stop_) {
        pollfd p{master_, POLLIN, 0};
        if (poll(&p, 1, 20) > 0 && read(master_, buf, sizeof buf) <= 0) break;
      }
    });
  }
  ~VarnmainProcess() {
    stop_ = true;
    if (pid_ > 0) {
      kill(pid_, SIGTERM);
      waitpid(pid_, nullptr, 0);
    }
    drainer_.join();
    close(master_);
  }
  void type(const std::string& keys) { (void)!write(master_, keys.data(), keys.size()); }
  pid_t pid() const { return pid_; }

 private:
  pid_t pid_ = -1;
  int master_ = -1;
  std::atomic<bool> stop_{false};
  std::thread drainer_;
};

class RigctldProcess {
 public:
  RigctldProcess(const std::string& program, const fs::path& link, int port) {
    pid_ = fork();
    if (pid_ == 0) {
      freopen("/dev/null", "w", stderr);
      std::string p = std::to_string(port);
      execl(program.c_str(), program.c_str(), "-m", "2011", "-r", link.c_str(), "-s", "4800", "-T",
            "127.0.0.1", "-t", p.c_str(), static_cast<char*>(nullptr));
      _exit(127);
    }
  }
  ~RigctldProcess() {
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
  }
  pid_t pid() const { return pid_; }

 private:
  pid_t pid_ = -1;
};

// A simulator with varnmain in front of it and another with rigctld in front of it.
struct SideBySide {
  fs::path varnmainFolder = harness::freshFolder(), rigctldFolder = harness::freshFolder();
  harness::SimProcess varnmainSim{{"--link", (varnmainFolder / "ts940").string(), "--id", "003"}};
  harness::SimProcess rigctldSim{{"--link", (rigctldFolder / "ts940").string(), "--id", "003"}};
  int varnmainPort = harness::freeLoopbackPort(), rigctldPort = harness::freeLoopbackPort();
  std::optional<VarnmainProcess> varnmain;
  std::optional<RigctldProcess> rigctld;
  std::string error;

  SideBySide() {
    std::string program = onPath("rigctld");
    if (program.empty()) {
      error = "rigctld is not installed (Debian: libhamlib-utils)";
      return;
    }
    for (const auto& entry : fs::directory_iterator(fs::path(VARNEL_FIXTURES) / "installed"))
      fs::copy_file(entry.path(), varnmainFolder / entry.path().filename());
    varnmain.emplace(varnmainFolder, varnmainPort);
    rigctld.emplace(program, rigctldFolder / "ts940", rigctldPort);
    if (!waitForListener(varnmainPort) || !waitForListener(rigctldPort)) {
      error = "a server did not listen";
      return;
    }
    varnmain->type(" ");              // past the start-up pause
    std::this_thread::sleep_for(3s);  // the operating screen and its first status
  }
  ~SideBySide() {
    varnmain.reset();
    rigctld.reset();
    fs::remove_all(varnmainFolder);
    fs::remove_all(rigctldFolder);
  }
  static bool waitForListener(int port) {
    for (int i = 0; i < 200; ++i) {
      int fd = harness::connectLoopback(port);
      if (fd >= 0) {
        close(fd);
        return true;
      }
      std::this_thread::sleep_for(50ms);
    }
    return false;
  }
};

// Sends a line and waits (up to 5 s) for a reply that ends in "RPRT n\n"; milliseconds.
double timeSet(int fd, const std::string& line) {
  auto start = Clock::now();
  if (write(fd, line.data(), line.size()) != static_cast<ssize_t>(line.size())) return -1;
  std::string reply;
  while (Clock::now() - start < 5s) {
    pollfd p{fd, POLLIN, 0};
    if (poll(&p, 1, 100) <= 0) continue;
    char buf[256];
    ssize_t n = read(fd, buf, sizeof buf);
    if (n <= 0) return -1;
    reply.append(buf, static_cast<std::size_t>(n));
    if (reply.find("RPRT") != std::string::npos && reply.back() == '\n')
      return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
  }
  return -1;
}

double medianSetMs(int port) {
  int fd = harness::connectLoopback(port);
  if (fd < 0) return -1;
  std::vector<double> times;
  for (int i = 0; i < 20; ++i) {
    // No VFO named: rigctld here is not in VFO mode.
    double ms = timeSet(fd, i % 2 ? "F 7074000\n" : "F 7075000\n");
    if (ms < 0) break;
    times.push_back(ms);
    std::this_thread::sleep_for(400ms);  // an idle radio again: its status has come back
  }
  close(fd);
  if (times.size() < 20) return -1;
  std::sort(times.begin(), times.end());
  return (times[9] + times[10]) / 2;
}

void BM_SetAnsweredBesideRigctld(benchmark::State& state) {
  for (auto _ : state) {
    SideBySide both;
    if (!both.error.empty()) {
      state.SkipWithError(both.error.c_str());
      return;
    }
    double ours = medianSetMs(both.varnmainPort), theirs = medianSetMs(both.rigctldPort);
    if (ours < 0 || theirs < 0) {
      state.SkipWithError("a set was not answered");
      return;
    }
    state.counters["varnmain_set_ms"] = ours;
    state.counters["rigctld_set_ms"] = theirs;
    state.counters["varnmain_over_rigctld"] = ours / theirs;  // goal: under 1/3, and ours <= 50
  }
}
BENCHMARK(BM_SetAnsweredBesideRigctld)->Unit(benchmark::kSecond)->Iterations(1);

// 16 clients, each asking frequency and mode every 100 ms (when its last answer is in),
// for 10 s; the server's CPU seconds meanwhile.
double pollingCpu(int port, pid_t server) {
  std::vector<int> clients;
  for (int i = 0; i < 16; ++i) {
    int fd = harness::connectLoopback(port);
    if (fd < 0) break;
    clients.push_back(fd);
  }
  std::vector<bool> waiting(clients.size(), false);
  double before = cpuSeconds(server);
  auto end = Clock::now() + 10s, nextTick = Clock::now();
  while (Clock::now() < end) {
    if (Clock::now() >= nextTick) {
      for (std::size_t i = 0; i < clients.size(); ++i)
        if (!waiting[i]) waiting[i] = write(clients[i], "f\nm\n", 4) == 4;
      nextTick += 100ms;
    }
    std::vector<pollfd> fds;
    for (int fd : clients) fds.push_back({fd, POLLIN, 0});
    poll(fds.data(), fds.size(), 10);
    for (std::size_t i = 0; i < fds.size(); ++i) {
      if (!(fds[i].revents & POLLIN)) continue;
      char buf[512];
      ssize_t n = read(fds[i].fd, buf, sizeof buf);
      // The mode's passband is the last line of the two answers.
      if (n > 0 && std::string(buf, static_cast<std::size_t>(n)).find("00\n") != std::string::npos)
        waiting[i] = false;
    }
  }
  double used = cpuSeconds(server) - before;
  for (int fd : clients) close(fd);
  return clients.size() == 16 ? used : -1;
}

void BM_SixteenPollingClientsBesideRigctld(benchmark::State& state) {
  for (auto _ : state) {
    SideBySide both;
    if (!both.error.empty()) {
      state.SkipWithError(both.error.c_str());
      return;
    }
    double ours = pollingCpu(both.varnmainPort, both.varnmain->pid());
    double theirs = pollingCpu(both.rigctldPort, both.rigctld->pid());
    if (ours < 0 || theirs <= 0) {
      state.SkipWithError("the clients could not all connect");
      return;
    }
    state.counters["varnmain_cpu_s"] = ours;
    state.counters["rigctld_cpu_s"] = theirs;
    state.counters["varnmain_over_rigctld"] = ours / theirs;  // goal: at most 1/2
  }
}
BENCHMARK(BM_SixteenPollingClientsBesideRigctld)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
