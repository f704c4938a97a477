// What a flood of spots costs varnspot: one spot line from the cluster's bytes into the
// full list of 1,000 (the goal: well under a millisecond, so that the keys never wait
// behind a flood), and the list drawn once through the filter.

#include <benchmark/benchmark.h>

#include <optional>
#include <string>

#include "platform/full_screen.h"
#include "spot/cluster_line.h"
#include "spot/spot_list.h"
#include "spot/spot_view.h"
#include "spot/telnet_reader.h"

namespace {

std::string spotLine(int i) {
  return "DX de W1AW:      " + std::to_string(14000 + i % 300) + ".0  K" + std::to_string(i) +
         "AA       CW up 1                        1234Z\r\n";
}

// The list full of spots all heard within the last ten minutes: every new one is compared
// with all of them.
spot::SpotList fullList() {
  spot::SpotList list;
  for (int i = 0; i < static_cast<int>(spot::SpotList::kLimit); ++i)
    list.add(*spot::parseSpotLine(spotLine(i)), platform::Micros(i));
  return list;
}

void BM_SpotIntoAFullList(benchmark::State& state) {
  spot::SpotList list = fullList();
  spot::TelnetReader reader;
  int i = 0;
  for (auto _ : state) {
    spot::TelnetReader::Output out = reader.take(spotLine(100'000 + i++));
    std::optional<spot::Spot> s = spot::parseSpotLine(out.lines.at(0));
    benchmark::DoNotOptimize(list.add(*s, platform::Micros(1000 + i)));
  }
}
BENCHMARK(BM_SpotIntoAFullList);

void BM_DrawAFullList(benchmark::State& state) {
  spot::SpotList list = fullList();
  platform::FullScreen video;  // 80 x 25
  spot::Filter filter;
  std::string status = "Connected", cluster, radio;
  std::optional<std::string> search;
  for (auto _ : state) {
    std::vector<std::size_t> shown = list.shown(filter);
    spot::SpotScreen screen{status, filter, search, cluster, radio, 0, 0};
    spot::drawSpotScreen(video, screen, list, shown);
    benchmark::DoNotOptimize(video.generation());
  }
}
BENCHMARK(BM_DrawAFullList);

}  // namespace
