#include "installer/word_wrap.h"

#include "text/basic_text.h"

namespace installer {

std::vector<std::string> wrapLines(std::string_view text) {
  std::vector<std::string> lines;
  const long length = static_cast<long>(text.size());
  long start = 1;  // where the current line starts
  long after = 1;  // just after the last space accepted into it
  do {
    long space = text::find(text, " ", after);
    while (space > 0 && space < start + kWrapWidth) {
      after = space + 1;
      space = text::find(text, " ", after);
    }
    if (space == 0 && length - start + 1 <= kWrapWidth) after = length + 2;  // the rest fits
    long last = after - 2;
    if (after == start) {  // no space to break at: cut the word at the width
      last = start + kWrapWidth - 1;
      after = last + 1;
    }
    lines.push_back(text::mid(text, start, last - start + 1));
    start = after;
  } while (after <= length);
  return lines;
}

}  // namespace installer
