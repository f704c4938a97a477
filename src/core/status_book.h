#pragma once
// The status display's bookkeeping: what the source lines hold and what was last drawn,
// and what the radio last said of each source, kept as values.

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "radio/memory_reply.h"

namespace core {

// The frequency kept for a VFO, and the form of the text that stands for it. The status
// display keeps the radio's reply ("FA" or "FB", upper case); keyboard tuning keeps and
// sends that same reply form with its tuned digits. A range keeps each step it sends
// ("fa", lower case) in the place of the source in use, VFO B's included, and at its end
// sends VFO A's kept text back: on VFO A the last step, so the VFO stays where the range
// left it, otherwise VFO A's own reply.
struct KeptFrequency {
  enum class Form { Reply, RangeStep };
  std::optional<std::int64_t> hertz;  // nothing before the first sound reply
  Form form = Form::Reply;

  // Whether the radio's reply is what is kept: only then can tuning start from it.
  bool holdsReply() const { return hertz && form == Form::Reply; }
  bool holdsReplyOf(std::int64_t hz) const { return holdsReply() && *hertz == hz; }
};

// What a range sends for each step: "fa", the eleven digits, ";", in lower case.
std::string rangeStepCommand(std::int64_t hz);

// The text kept for VFO vfo (0 A, 1 B): its reply form, or the range step's; empty before
// the radio has said anything.
std::string keptFrequencyText(const KeptFrequency& kept, int vfo);

// What one source line shows, as "14.275.00 USB VA": a frequency, a mode and the
// source's tag (VA, VB or the memory channel), each blank until something fills it.
struct SourceLine {
  int source = 0;  // 0 VFO A, 1 VFO B, 2 memory channel
  // The hertz shown: what the display form drops is not kept (see showHertz).
  std::optional<std::int64_t> hertz;
  std::optional<int> mode;     // the mode digit shown
  std::optional<int> channel;  // the memory line's channel

  void showHertz(std::int64_t hz);
  // The mode digit of the name shown: 0, the empty mode, when there is none.
  int shownMode() const;
};

// The 16 characters of a line, as the source lists and panels draw them.
std::string sourceLineText(const SourceLine& line);

// The line as the RIT or XIT offset moves it; a blank frequency stays blank, since the
// offset of nothing is no frequency.
SourceLine shiftedLine(const SourceLine& line, std::int64_t offsetHz);

struct StatusBook {
  // Index 0 VFO A, 1 VFO B, 2 memory channel.
  std::array<SourceLine, 3> sourceLines{{{0, {}, {}, {}}, {1, {}, {}, {}}, {2, {}, {}, {}}}};
  std::array<KeptFrequency, 2> vfoFrequency;
  // The last whole memory reply. A range step sent while on the memory channel leaves
  // none: the next reply is drawn again, and until then clients read the line's hertz.
  std::optional<radio::MemoryContents> memoryReply;
  // The mode digit each line last drew from what the radio said; nothing before the first
  // drawing. A typed mode changes the line, not this.
  std::array<std::optional<int>, 3> lastShownMode;
  // The lines received and transmitted on, and as the offset shows them.
  SourceLine rxLine, txLine, rxShown, txShown;
  // Readouts (only for a radio with the VBT and slope controls).
  int vbtSetting = 0;
  int slopeHighBars = 0;
  int slopeLowBars = 0;
  // The settings the radio last reported; nothing before the first sound reading. A typed
  // setting changes the readout, not these.
  std::optional<int> lastVbtReading, lastSlopeHighReading, lastSlopeLowReading;
  // The clock and the file names as last printed.
  std::string lastTime, lastDate;
  std::string lastCurrentFileName, lastReserveFileName;
  // The source list's active-row count and row offset of the last drawing.
  int activeRows = 3;
};

// A range step sent while the last status named source (0 A, 1 B, 2 memory), kept as the
// frequency of that source.
void keepRangeStep(StatusBook& book, int source, std::int64_t hz);

}  // namespace core
