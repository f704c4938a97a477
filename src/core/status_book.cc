#include "core/status_book.h"

#include "radio/frequency.h"

namespace core {

std::string rangeStepCommand(std::int64_t hz) { return "fa" + radio::wireFrequency(hz) + ";"; }

std::string keptFrequencyText(const KeptFrequency& kept, int vfo) {
  if (!kept.hertz) return "";
  if (kept.form == KeptFrequency::Form::RangeStep) return rangeStepCommand(*kept.hertz);
  return radio::frequencyReply(vfo, *kept.hertz);
}

void keepRangeStep(StatusBook& book, int source, std::int64_t hz) {
  if (source < 2)
    book.vfoFrequency[static_cast<std::size_t>(source)] = {hz, KeptFrequency::Form::RangeStep};
  else
    book.memoryReply.reset();
}

}  // namespace core
