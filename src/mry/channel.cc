/*
 * Converts between the text record of a memory file and a Channel. readChannel checks a record
 * field by field and stops at the first problem, while recordOf builds the text back and
 * emptyRecord goes through it.
 */
#include "mry/channel.h"

#include "files/frequency_forms.h"
#include "mry/mode_names.h"
#include "radio/memory_channel.h"

namespace mry {

ChannelReading readChannel(const files::MemoryRecord& record, int number) {
  ChannelReading reading;
  // The number is the caller's; the record's own number field is not looked at, so "03f" does no
  // harm.
  reading.channel.number = number;
  auto hertz = files::strictHertzOfDisplay(record.frequency);
  if (!hertz) {
    reading.state = ChannelState::unreadable;
    reading.problem = "frequency \"" + record.frequency + "\" is not a frequency";
    return reading;
  }
  // Must come before the lockout and mode checks: an empty channel has a blank mode, which would
  // otherwise be reported as "no mode".
  if (*hertz == 0) return reading;
  if (record.lockout != " " && record.lockout != ".") {
    reading.state = ChannelState::unreadable;
    reading.problem = "lockout mark \"" + record.lockout + "\" is neither \".\" nor blank";
    return reading;
  }
  if (!listModeOfRecordMode(record.mode)) {
    reading.state = ChannelState::unreadable;
    reading.problem = record.mode == "   " ? std::string("no mode")
                                           : "mode \"" + record.mode + "\" is not a mode";
    return reading;
  }
  reading.state = ChannelState::filled;
  reading.channel.lockedOut = record.lockout == ".";
  reading.channel.hertz = *hertz;
  reading.channel.mode = record.mode;
  return reading;
}

files::MemoryRecord recordOf(const Channel& channel) {
  files::MemoryRecord record;
  record.number = radio::channelDigits(channel.number) + " ";
  record.lockout.assign(1, channel.lockedOut ? '.' : ' ');
  record.frequency = files::displayFormOf(channel.hertz);
  record.separator.assign(1, ' ');
  record.mode = channel.mode;
  // The mode field is three characters wide, so "CW" becomes "CW ".
  record.mode.resize(3, ' ');
  return record;
}

files::MemoryRecord emptyRecord(int number) {
  Channel empty;
  empty.number = number;
  empty.mode = "   ";
  return recordOf(empty);
}

}  // namespace mry
