#pragma once
// The Freq and Mode commands are one question loop: a source, then its new frequency or
// mode, written to a VFO, to a channel of the current set (radio, memory file and
// screen together) or to a reserve entry (its file only).

#include <string>

#include "commands/source_answer.h"
#include "core/program_context.h"

namespace commands {

enum class SourceValue { Frequency, Mode };

// The whole command for F2 (Frequency) or F3 (Mode), prologue to epilogue.
void sourceValueCommand(core::ProgramContext& ctx, SourceValue what);

// value: eleven digits of hertz, or a mode digit "1" to "6".
void setSourceValue(core::ProgramContext& ctx, const SourceAnswer& source, const std::string& value,
                    SourceValue what);

// The mode digit of a letter of "LUCFAR" ("U" gives "2").
std::string modeDigitOfLetter(char letter);

}  // namespace commands
