// The CHIRP CSV importer on any text: nothing crashes; a refused list says where, line by
// line, within its limit of faults; an accepted list gives 40 readable channels in the
// radio's range, which export and import again to the same records.

#include <cstdint>
#include <string>

#include "mry/channel.h"
#include "mry/chirp_export.h"
#include "mry/chirp_import.h"
#include "support/fuzz_check.h"

namespace {
using fuzz::escaped;
using fuzz::require;
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string text(reinterpret_cast<const char*>(data), size);
  mry::ImportResult result = mry::importChirpCsv(text);
  auto detail = [&] { return escaped(text); };
  if (!result.ok()) {
    require(result.faults.size() <= mry::kMaxImportFaults + 1,
            "a refused list stops at its limit of faults", detail);
    for (const mry::ImportFault& f : result.faults)
      require(f.place.line >= 1 && !f.message.empty(),
              "every fault names its line and says what is wrong", detail);
    return 0;
  }
  for (int n = 0; n < static_cast<int>(files::kMemoryCount); ++n) {
    const files::MemoryRecord& record = result.records[static_cast<std::size_t>(n)];
    require(files::memoryRecordBytes(record).size() == files::kMemoryRecordLength,
            "a record is 17 bytes", detail);
    mry::ChannelReading reading = mry::readChannel(record, n);
    require(
        reading.state != mry::ChannelState::unreadable, "every channel imported reads back",
        [&] { return escaped(text) + "\nchannel " + std::to_string(n) + ": " + reading.problem; });
    if (reading.state == mry::ChannelState::filled)
      require(reading.channel.hertz >= 30'000 && reading.channel.hertz <= 29'999'990,
              "an imported frequency is within the radio's range", detail);
  }
  mry::ExportResult exported = mry::exportChirpCsv(result.records);
  require(exported.ok(), "an imported list exports", detail);
  mry::ImportResult again = mry::importChirpCsv(exported.csv);
  require(again.ok() && again.records == result.records,
          "an imported list exports and imports the same",
          [&] { return escaped(text) + "\nexported: " + escaped(exported.csv); });
  return 0;
}
