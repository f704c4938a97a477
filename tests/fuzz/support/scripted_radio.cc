/*
 * Converts between script bytes and timed chunks, and plays the chunks back by time alone. Parsing
 * adds up the delays into absolute times, which playback compares with the time it is given.
 */
#include "support/scripted_radio.h"

namespace fuzz {

namespace {
// 150 is 150 ms, 200 is 100 ms, 229 is 3 s and 255, the longest, is 5.6 s.
platform::Micros delayOf(std::uint8_t b) {
  using namespace std::chrono;
  return b < 200 ? platform::Micros(milliseconds(b))
                 : platform::Micros(milliseconds((b - 199) * 100));
}
}  // namespace

std::vector<ScriptedChunk> parseRadioScript(const std::uint8_t* data, std::size_t size) {
  std::vector<ScriptedChunk> chunks;
  platform::Micros at{0};
  std::size_t i = 0;
  while (i + 2 <= size) {
    at += delayOf(data[i]);
    // A last chunk that promises more bytes than are left keeps those there are.
    std::size_t length = std::min<std::size_t>(data[i + 1], size - i - 2);
    chunks.push_back({at, std::string(reinterpret_cast<const char*>(data + i + 2), length)});
    i += 2 + length;
  }
  return chunks;
}

std::string radioScriptBytes(const std::vector<ScriptedChunk>& chunks) {
  std::string out;
  platform::Micros at{0};
  for (const ScriptedChunk& c : chunks) {
    auto ms =
        std::max<long>(0, std::chrono::duration_cast<std::chrono::milliseconds>(c.at - at).count());
    // Long delays round up to the next 100 ms: 2950 ms becomes byte 229, replayed as 3000 ms.
    auto delay =
        static_cast<std::uint8_t>(ms < 200 ? ms : std::min<long>(199 + (ms + 99) / 100, 255));
    // Follows the replayed time, not the recorded one, so that rounding does not add up over the
    // chunks.
    at += delayOf(delay);
    // A chunk longer than a length byte goes as several, the later ones at once.
    std::size_t from = 0;
    // Runs once even for an empty chunk, which keeps its delay in the script.
    do {
      std::string part = c.bytes.substr(from, 255);
      out += static_cast<char>(delay);
      out += static_cast<char>(part.size());
      out += part;
      delay = 0;
      from += 255;
    } while (from < c.bytes.size());
  }
  return out;
}

std::optional<platform::Micros> ScriptedRadio::nextEvent() const {
  if (next_ >= chunks_.size()) return std::nullopt;
  return chunks_[next_].at;
}

std::string ScriptedRadio::advance(platform::Micros at) {
  std::string out;
  while (next_ < chunks_.size() && chunks_[next_].at <= at) out += chunks_[next_++].bytes;
  return out;
}

}  // namespace fuzz
