// What the program costs the computer: one status message handled from the line to the
// drawn screen, and the terminal's look for what changed on a page.

#include <benchmark/benchmark.h>

#include <filesystem>

#include "core/memory_sets.h"
#include "core/program_context.h"
#include "core/status_display.h"
#include "platform/posix/screen_diff.h"
#include "platform/simulated/simulated_machine.h"
#include "sim/ts940.h"
#include "varnmain/varnmain_commands.h"

namespace {

// One status message from the radio, handled: six exchanges, the panels, the source list.
void BM_StatusMessage(benchmark::State& state) {
  sim::Ts940 radio(sim::Identity::id003);
  platform::SimulatedMachine machine(std::filesystem::temp_directory_path(), &radio);
  machine.setTimeLimit(platform::Micros::max() / 2);
  core::ProgramContext ctx(machine, varnmain::kCommands);
  ctx.link.identity = radio::identityOf("ID003;");
  radio::openRadioPort(ctx.link);
  core::initialiseStatusDisplay(ctx);
  for (auto _ : state) {
    radio::send(ctx.link, "if;");
    ctx.events.waitUntil([&] { return radio::statusWaiting(ctx.link); });
    ctx.events.pause(std::chrono::milliseconds(90));
    core::statusHandler(ctx);
  }
}
BENCHMARK(BM_StatusMessage);

// The cells to send after one status message changed the frequency readouts.
void BM_ChangedRuns(benchmark::State& state) {
  platform::Page before{}, after{};
  for (int c = 4; c < 17; ++c) after[2][static_cast<std::size_t>(c)].ch = 'x';
  for (auto _ : state) benchmark::DoNotOptimize(platform::posix::changedRuns(&before, after));
}
BENCHMARK(BM_ChangedRuns);

}  // namespace
