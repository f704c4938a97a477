#pragma once
// F5: copy the frequency and mode of one source to another, or exchange two sources.
// Sources are VFO A, VFO B, current-set channels and reserve entries; both are gathered
// before anything is written, so an exchange swaps the old values.

#include <cstdint>
#include <optional>
#include <string>

#include "commands/source_answer.h"
#include "core/program_context.h"

namespace commands {

void copyCommand(core::ProgramContext& ctx);

// What one source holds, gathered before the writes.
struct GatheredSource {
  SourceAnswer answer;
  std::string text;                   // 13 characters: display frequency, a blank, mode name
  std::optional<std::int64_t> hertz;  // 10 Hz resolution; nullopt when the text does not read
  int modeDigit = 0;
  bool exists = true;  // false: a reserve entry while no reserve file is open
};
GatheredSource gatherSource(const core::ProgramContext& ctx, const SourceAnswer& answer);

}  // namespace commands
