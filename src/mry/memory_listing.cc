/*
 * Builds a text listing with one line per record, numbered by its place in the array; an
 * unreadable record gets its problem on its line and does not end the listing.
 */
#include "mry/memory_listing.h"

#include "files/frequency_forms.h"
#include "mry/channel.h"
#include "mry/mode_names.h"
#include "radio/memory_channel.h"

namespace mry {

std::string memoryListing(const files::MemoryRecords& records) {
  std::string listing;
  for (int n = 0; n < static_cast<int>(records.size()); ++n) {
    ChannelReading reading = readChannel(records[n], n);
    listing += radio::channelDigits(n) + " ";
    switch (reading.state) {
      case ChannelState::filled:
        // A dot marks a locked-out channel; a mode without a list name leaves its place blank.
        listing += std::string(reading.channel.lockedOut ? "." : " ") + " " +
                   files::displayFormOf(reading.channel.hertz) + " " +
                   listModeOfRecordMode(reading.channel.mode).value_or("");
        break;
      case ChannelState::empty: listing += "   empty"; break;
      case ChannelState::unreadable: listing += "   unreadable: " + reading.problem; break;
    }
    listing += '\n';
  }
  return listing;
}

}  // namespace mry
