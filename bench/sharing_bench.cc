// What serving other programs costs: a client's frequency read over a real loopback
// socket (the goal: well under 1 ms), and the serial line's bytes while a client polls
// frequency and mode every second (the goal: none), with how soon a client's frequency
// set reaches the line.

#include <arpa/inet.h>
#include <benchmark/benchmark.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "harness/loopback_client.h"
#include "platform/events.h"
#include "platform/posix/posix_machine.h"
#include "platform/simulated/simulated_machine.h"
#include "share/server.h"
#include "sim/ts940.h"
#include "varnmain/varnmain.h"

namespace {

using namespace std::chrono_literals;

// "f VFOA" in, "14250000" back, through the posix machine's wait and the server.
void BM_ClientFrequencyRead(benchmark::State& state) {
  platform::posix::PosixMachine::Options options;
  options.terminal = false;
  platform::posix::PosixMachine machine(options);
  platform::Events events(machine);
  share::RadioState radio;
  radio.vfoA = 14'250'000;
  share::Server server(machine, [&] { return radio; });
  share::ListenAddress address;
  address.port = 0;
  if (!server.open(address)) {
    state.SkipWithError("cannot listen on loopback");
    return;
  }
  events.addBackgroundService([&] { server.service(); });
  int client = harness::connectLoopback(server.port());
  std::string reply;
  for (auto _ : state) {
    if (write(client, "f VFOA\n", 7) != 7) break;
    reply.clear();
    for (;;) {
      events.service();
      char buf[64];
      ssize_t n = recv(client, buf, sizeof buf, MSG_DONTWAIT);
      if (n > 0) reply.append(buf, static_cast<std::size_t>(n));
      if (reply.find('\n') != std::string::npos) break;
      machine.waitForInput(machine.now() + 10ms);
    }
  }
  if (reply != "14250000\n") state.SkipWithError("wrong reply");
  close(client);
}
BENCHMARK(BM_ClientFrequencyRead)->Unit(benchmark::kMicrosecond);

// A whole varnmain on the simulated machine for a virtual minute and a half: a client
// polls f and m each second; at 30 s it sets VFO A once.
void BM_SerialBytesWhileAClientPolls(benchmark::State& state) {
  double bytesPerMinute = 0, setLatencyMs = 0;
  for (auto _ : state) {
    std::filesystem::path folder = std::filesystem::temp_directory_path() / "varnel-bench-sharing";
    std::filesystem::create_directories(folder);
    for (const auto& entry :
         std::filesystem::directory_iterator(std::filesystem::path(VARNEL_FIXTURES) / "installed"))
      std::filesystem::copy_file(entry.path(), folder / entry.path().filename(),
                                 std::filesystem::copy_options::overwrite_existing);
    sim::Ts940 radio(sim::Identity::id003);
    platform::SimulatedMachine machine(folder, &radio);
    machine.pressAt(1s, platform::keys::character(' '));  // past the start-up pause
    int client = machine.connectClientAt(5s);
    for (int s = 0; s < 80; ++s) machine.clientSendAt(client, 5s + s * 1s, "f VFOA\nm VFOA\n");
    machine.clientSendAt(client, 30s + 500ms, "F VFOA 14074000\n");
    machine.setTimeLimit(90s);
    try {
      varnmain::run(machine);
    } catch (const platform::SimulationStopped&) {
    } catch (...) {
      state.SkipWithError("varnmain ended early");
      return;
    }
    std::size_t polled = 0;
    platform::Micros setAt{-1};
    for (const platform::WireEntry& e : machine.wire()) {
      if (!e.fromProgram) continue;
      if (e.at >= 6s && e.at < 30s) polled += e.bytes.size();
      if (e.at >= 35s && e.at < 89s) polled += e.bytes.size();
      if (setAt.count() < 0 && e.bytes.find("fA00014074000;") != std::string::npos) setAt = e.at;
    }
    std::string answers = machine.clientText(client);
    std::size_t reads = 0;
    for (std::size_t at = 0; (at = answers.find("USB\n2400\n", at)) != std::string::npos; ++at)
      ++reads;
    if (reads < 70 || setAt.count() < 0) {
      state.SkipWithError("the client was not served");
      return;
    }
    bytesPerMinute = static_cast<double>(polled) * 60.0 / 78.0;
    setLatencyMs = static_cast<double>((setAt - (30s + 500ms)).count()) / 1000.0;
    std::filesystem::remove_all(folder);
  }
  state.counters["serial_bytes_per_minute"] = bytesPerMinute;
  state.counters["set_to_wire_ms"] = setLatencyMs;
}
BENCHMARK(BM_SerialBytesWhileAClientPolls)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
