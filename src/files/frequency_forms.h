#pragma once
// The text forms a frequency travels in: eleven digits of hertz on the wire, nine
// characters (" 7.050.12") on the screen and in the memory files. Replies are cut by
// position whatever they hold; a short one leaves blanks where its characters are
// missing, so every form keeps its width.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace files {

// The display form cut from text at p: characters p, p+1 "." p+2..p+4 "." p+5, p+6, with
// a leading "0" shown as a space. p is 6 on a frequency reply, 10 on a memory reply and
// 4 on an eleven-digit wire form.
std::string formatFrequencyText(std::string_view text, long p);

// "000", megahertz, kilohertz, hundreds and tens, "0": eleven characters. A leading
// space counts as "0".
std::string displayToWireFrequency(std::string_view display);

// The display form read strictly, for a tool that must refuse what it cannot read: two
// characters of megahertz (a leading blank for a zero), ".", three digits of kilohertz,
// ".", two digits of hundreds and tens. nullopt for any other text; nine blanks are 0 Hz.
std::optional<std::int64_t> strictHertzOfDisplay(std::string_view display);

// The display form of hertz below 100 MHz; the units of hertz are dropped.
std::string displayFormOf(std::int64_t hertz);

// The hertz that the display form of hertz (0 or more) stands for: what it drops, the
// units and anything from 100 MHz up, is gone.
std::int64_t displayedHertz(std::int64_t hertz);

}  // namespace files
