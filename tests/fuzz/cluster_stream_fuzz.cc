// The DX cluster's side of the connection: any bytes, in any chunks. Nothing crashes,
// every line stays within its bound and holds printable text only, the only bytes sent
// back are refusals of options, and the spots read and kept are ones the radio can tune.

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <string>

#include "spot/cluster_line.h"
#include "spot/spot_list.h"
#include "spot/telnet_reader.h"
#include "support/fuzz_check.h"

namespace {

using fuzz::escaped;
using fuzz::require;

bool printable(const std::string& s) {
  for (char c : s)
    if (c != '\t' && (c < 0x20 || c > 0x7E)) return false;
  return true;
}

// Refusals only: IAC WONT x or IAC DONT x.
bool onlyRefusals(const std::string& reply) {
  if (reply.size() % 3 != 0) return false;
  for (std::size_t i = 0; i < reply.size(); i += 3) {
    auto command = static_cast<unsigned char>(reply[i + 1]);
    if (static_cast<unsigned char>(reply[i]) != 255 || (command != 252 && command != 254))
      return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider in(data, size);
  spot::TelnetReader reader;
  spot::SpotList spots;
  platform::Micros now{0};
  while (in.remaining_bytes() > 0) {
    std::string chunk = in.ConsumeRandomLengthString(512);
    now += platform::Micros(in.ConsumeIntegralInRange(0, 700'000'000));
    spot::TelnetReader::Output out = reader.take(chunk);
    require(onlyRefusals(out.reply), "only refusals go back", [&] { return escaped(out.reply); });
    require(reader.partial().size() <= spot::TelnetReader::kLineLimit,
            "a line being read is bounded");
    for (const std::string& line : out.lines) {
      require(line.size() <= spot::TelnetReader::kLineLimit, "a line is bounded");
      require(printable(line), "a line holds text only", [&] { return escaped(line); });
      std::optional<spot::Spot> s = spot::parseSpotLine(line);
      if (!s) continue;
      require(s->dx.size() <= 16 && s->spotter.size() <= 16 && s->comment.size() <= 64,
              "a spot's fields are bounded", [&] { return escaped(line); });
      spots.add(*s, now);
    }
  }
  require(spots.size() <= spot::SpotList::kLimit, "at most the limit of spots is kept");
  for (std::size_t i = 0; i < spots.size(); ++i)
    require(spot::tunable(spots.at(i).spot.hertz), "a kept spot is one the radio tunes");
  return 0;
}
