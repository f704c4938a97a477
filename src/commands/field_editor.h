#pragma once
// The one-line editor behind every typed answer. The kind of the question decides which
// keys it takes, how long the answer may grow, which letters end it at once, and how the
// finished text is checked and converted; a failed check says "Out of Range" and asks
// again. It starts where showMenu left the cursor (askQuestion in menu.h does both).

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/program_context.h"

namespace commands {

enum class FieldKind : int {
  TwoDigitNumber = 0,
  Letter = 1,
  ChannelNumber = 2,
  ChoiceOrChannel = 3,
  Frequency = 4,
  OffsetOrChoice = 5,
  FileName = 6,
  ZeroToTen = 8,
};

struct FieldAnswer {
  std::string text;  // upper case; empty: the operator pressed Enter on an empty field
  int offset = 0;    // OffsetOrChoice: the offset in 10 Hz units, when the answer is one
};

// Reads one answer at the cursor; the choice letters answer a list and end a number.
FieldAnswer readField(core::ProgramContext& ctx, FieldKind kind, std::string_view letters);

// "Out of Range" for the field that starts at (row, startColumn), its text ending before
// column: waits for a key, then blanks what it drew. For a check a caller adds of its own.
void showFieldError(core::ProgramContext& ctx, int row, int startColumn, int column);

// --- the rules, by themselves ---

inline constexpr std::string_view kOutOfRange = "Out of Range";

int maxLength(FieldKind kind);
// Whether the key (already upper-cased) may be typed into a field of this kind.
bool acceptsKey(FieldKind kind, char key, std::string_view choiceLetters);
// Whether typing this key ends the entry at once (before Enter or the full length).
bool endsEntry(FieldKind kind, char key, std::string_view answer, std::string_view choiceLetters);

struct FieldCheck {
  std::string answer;  // converted: "05", the memory channel for "M", eleven digits of hertz
  bool error = false;
  std::optional<int> offset;
};
FieldCheck checkField(FieldKind kind, std::string_view answer, std::string_view choiceLetters,
                      std::string_view memoryChannelText);

// Hertz of a frequency answer in megahertz, or kilohertz when it ends in "K", computed
// from the typed digits so that a decimal entry is exact; a fraction of a hertz is dropped.
std::int64_t frequencyHertz(std::string_view answer);
// The offset of an answer in hertz, or kilohertz when it ends in "K", in 10 Hz units,
// rounded toward minus infinity and limited to -999..999.
int offsetUnits(std::string_view answer);

}  // namespace commands
