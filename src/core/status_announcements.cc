/*
 * Turns the difference between two radio statuses into words. statusAnnouncements only compares
 * and builds text; announceStatus passes that text to the announcer, then stores the new status as
 * the base for the next comparison. Changes of state go into lines, while VFO tuning and offset
 * steps go into the separate frequency slot.
 */
#include "core/status_announcements.h"

#include <array>
#include <string_view>

#include "core/spoken_words.h"

namespace core {

namespace {

// Indexed by the mode digit. Digit 0 has no word, and modeWord gives the same empty text for a
// digit outside the table, so the frequency is then said alone.
constexpr std::array<std::string_view, 7> kModeWords{"", "LSB", "USB", "CW", "FM", "AM", "FSK"};
constexpr std::array<std::string_view, 3> kSourceWords{"VFO A", "VFO B", "Memory"};

std::string onOff(bool on) { return on ? "on" : "off"; }

std::string modeWord(int mode) {
  return mode >= 1 && mode < static_cast<int>(kModeWords.size()) ? std::string(kModeWords[mode])
                                                                 : "";
}

std::string channelLine(const radio::RadioStatus& s) {
  return "channel " + s.channelText() + ", " + spokenTuning(s);
}

// "RIT on, plus 1.20 kHz", "XIT off".
std::string incrementLine(std::string_view name, bool on, int offsetHz) {
  std::string line = std::string(name) + " " + onOff(on);
  if (on) line += ", " + spokenOffset(offsetHz);
  return line;
}

}  // namespace

std::string spokenTuning(const radio::RadioStatus& s) {
  // Both must be zero: a zero frequency with a mode set is still spoken as a frequency.
  if (s.frequencyHz == 0 && s.mode == 0) return "empty";
  std::string words = spokenFrequency(s.frequencyHz);
  if (std::string mode = modeWord(s.mode); !mode.empty()) words += " " + mode;
  return words;
}

StatusWords statusAnnouncements(const std::optional<radio::RadioStatus>& before,
                                const radio::RadioStatus& after) {
  StatusWords words;
  // Transmitting split, the status names the transmit VFO: the receive side has not moved.
  const bool showsReceive = !(after.transmitting && after.split);
  if (!before) {
    words.lines.push_back(std::string(kSourceWords[after.sourceIndex()]));
    if (after.onMemory())
      words.lines.push_back(channelLine(after));
    else
      words.frequency = spokenTuning(after);
    return words;
  }
  const radio::RadioStatus& b = *before;
  if (after.transmitting != b.transmitting)
    words.lines.push_back(after.transmitting ? "Transmit" : "Receive");
  // Both ends of a split transmission stop here. Without the second test, going from 14.255 MHz on
  // VFO B while keyed back to 14.250 MHz on VFO A would be said as a change of VFO and frequency.
  if (!showsReceive || (b.transmitting && b.split)) return words;

  const bool sourceMoved = after.source != b.source;
  if (sourceMoved) words.lines.push_back(std::string(kSourceWords[after.sourceIndex()]));
  if (after.split != b.split) words.lines.push_back("Split " + onOff(after.split));
  if (after.rit != b.rit) words.lines.push_back(incrementLine("RIT", after.rit, after.offsetHz));
  if (after.xit != b.xit) words.lines.push_back(incrementLine("XIT", after.xit, after.offsetHz));
  const bool offsetOn = after.rit || after.xit;
  const bool flagsMoved = after.rit != b.rit || after.xit != b.xit;
  // A RIT or XIT that has just been switched on already carries the offset in its own line, so
  // only a step with unchanged flags is said here.
  if (offsetOn && !flagsMoved && after.offsetHz != b.offsetHz) {
    words.frequency = "offset " + spokenOffset(after.offsetHz);
  }

  if (after.onMemory()) {
    if (sourceMoved || after.channel != b.channel || after.frequencyHz != b.frequencyHz ||
        after.mode != b.mode) {
      words.lines.push_back(channelLine(after));
    }
  } else if (sourceMoved || after.frequencyHz != b.frequencyHz || after.mode != b.mode) {
    // There is one frequency slot: when the offset and the VFO frequency change together, the
    // tuning replaces the offset words.
    words.frequency = spokenTuning(after);
  }
  return words;
}

void announceStatus(Announcer& announcer, std::optional<radio::RadioStatus>& last,
                    const radio::RadioStatus& after) {
  // With the announcer off, last stays as it was, so the next status said is compared with the
  // last one that was announced.
  if (!announcer.on()) return;
  StatusWords words = statusAnnouncements(last, after);
  announcer.sayState(words.lines);
  if (words.frequency) announcer.sayFrequency(*words.frequency);
  last = after;
}

}  // namespace core
