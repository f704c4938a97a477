#pragma once
// A radio that sends what a script says, when it says, whatever it is asked: the far end
// for fuzzing the line. A script is a series of chunks, each [delay][length][bytes]: the
// delay since the chunk before (under 200: milliseconds; above: 100 ms steps, so that a
// three-second silence is one byte), then up to 255 bytes.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/line_peer.h"

namespace fuzz {

struct ScriptedChunk {
  platform::Micros at;
  std::string bytes;
};

std::vector<ScriptedChunk> parseRadioScript(const std::uint8_t* data, std::size_t size);
// The inverse, for writing seeds from a recorded radio.
std::string radioScriptBytes(const std::vector<ScriptedChunk>& chunks);

class ScriptedRadio : public platform::LinePeer {
 public:
  explicit ScriptedRadio(std::vector<ScriptedChunk> chunks) : chunks_(std::move(chunks)) {}

  std::string receive(std::string_view, platform::Micros) override { return {}; }
  std::optional<platform::Micros> nextEvent() const override;
  std::string advance(platform::Micros at) override;

  platform::Micros lastChunkAt() const {
    return chunks_.empty() ? platform::Micros(0) : chunks_.back().at;
  }

 private:
  std::vector<ScriptedChunk> chunks_;
  std::size_t next_ = 0;
};

}  // namespace fuzz
