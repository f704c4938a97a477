/*
 * Turns the kept status values into text: the command or reply that stands for a VFO's frequency,
 * and the fixed-width source lines. Range steps are recorded here too, replacing a VFO's kept
 * frequency or dropping the memory reply.
 */
#include "core/status_book.h"

#include "files/frequency_forms.h"
#include "files/mode_table.h"
#include "radio/frequency.h"
#include "radio/memory_channel.h"
#include "text/basic_text.h"

namespace core {

std::string rangeStepCommand(std::int64_t hz) { return "fa" + radio::wireFrequency(hz) + ";"; }

std::string keptFrequencyText(const KeptFrequency& kept, int vfo) {
  if (!kept.hertz) return "";
  // The step text is the same for both VFOs; vfo matters only for the reply form.
  if (kept.form == KeptFrequency::Form::RangeStep) return rangeStepCommand(*kept.hertz);
  return radio::frequencyReply(vfo, *kept.hertz);
}

void SourceLine::showHertz(std::int64_t hz) { hertz = files::displayedHertz(hz); }

int SourceLine::shownMode() const { return mode ? files::namedModeDigit(*mode) : 0; }

std::string sourceLineText(const SourceLine& line) {
  std::string tag = line.source == 0   ? "VA"
                    : line.source == 1 ? "VB"
                    : line.channel     ? radio::channelDigits(*line.channel)
                                       : "  ";
  // Missing parts become blanks of equal width, so the columns hold: 9 for the frequency, 3 for
  // the mode, 2 for the tag and 2 separators make 16.
  std::string shown = (line.hertz ? files::displayFormOf(*line.hertz) : std::string(9, ' ')) + " " +
                      (line.mode ? files::modeNameOf(*line.mode) : "   ") + " " + tag;
  return text::fitRight(shown, 16);
}

SourceLine shiftedLine(const SourceLine& line, std::int64_t offsetHz) {
  SourceLine shifted = line;
  if (line.hertz) shifted.hertz = *line.hertz + offsetHz;
  return shifted;
}

void keepRangeStep(StatusBook& book, int source, std::int64_t hz) {
  if (source < 2)
    book.vfoFrequency[static_cast<std::size_t>(source)] = {hz, KeptFrequency::Form::RangeStep};
  else
    book.memoryReply.reset();
}

}  // namespace core
