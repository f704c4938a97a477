/*
 * Builds the CSV from one table of columns, which supplies both the header line and the fields of
 * each row, so the two cannot fall out of step. exportChirpCsv runs every record through
 * readChannel, adds a row for a filled channel, passes over an empty one and notes a problem for
 * an unreadable one.
 */
#include "mry/chirp_export.h"

#include <array>
#include <string_view>

#include "mry/channel.h"
#include "mry/frequency_text.h"
#include "mry/mode_names.h"
#include "radio/memory_channel.h"

namespace mry {

namespace {

constexpr std::string_view kLineEnd = "\r\n";

// Each column's header and the text of a channel in it; CHIRP's defaults where the radio
// has nothing (no name, simplex, no tone, 5 kHz step, CHIRP's 50 W).
struct ColumnText {
  std::string_view header;
  std::string (*of)(const Channel&);
};

// Gives the lambdas below the std::string return type that the function pointer in ColumnText
// requires; a bare literal would not convert.
std::string fixed(std::string_view text) { return std::string(text); }

// The order here is the order in the file. The lambdas must capture nothing, as they become plain
// function pointers. Keep the count equal to the entries: with too few, the remaining pointers
// would be null and still be called.
constexpr std::array<ColumnText, 21> kColumns{{
    {"Location", [](const Channel& c) { return std::to_string(c.number); }},
    {"Name", [](const Channel&) { return fixed(""); }},
    {"Frequency", [](const Channel& c) { return megahertzText(c.hertz); }},
    {"Duplex", [](const Channel&) { return fixed(""); }},
    {"Offset", [](const Channel&) { return fixed("0.000000"); }},
    {"Tone", [](const Channel&) { return fixed(""); }},
    {"rToneFreq", [](const Channel&) { return fixed("88.5"); }},
    {"cToneFreq", [](const Channel&) { return fixed("88.5"); }},
    {"DtcsCode", [](const Channel&) { return fixed("023"); }},
    {"DtcsPolarity", [](const Channel&) { return fixed("NN"); }},
    {"RxDtcsCode", [](const Channel&) { return fixed("023"); }},
    {"CrossMode", [](const Channel&) { return fixed("Tone->Tone"); }},
    {"Mode", [](const Channel& c) { return listModeOfRecordMode(c.mode).value_or(""); }},
    {"TStep", [](const Channel&) { return fixed("5.00"); }},
    {"Skip", [](const Channel& c) { return fixed(c.lockedOut ? "S" : ""); }},
    {"Power", [](const Channel&) { return fixed("50W"); }},
    {"Comment", [](const Channel&) { return fixed(""); }},
    {"URCALL", [](const Channel&) { return fixed(""); }},
    {"RPT1CALL", [](const Channel&) { return fixed(""); }},
    {"RPT2CALL", [](const Channel&) { return fixed(""); }},
    {"DVCODE", [](const Channel&) { return fixed(""); }},
}};

// No field written here holds a comma, a quote or a line end, so none needs quoting.
template <class Text>
void appendRow(std::string& csv, Text textOf) {
  for (std::size_t i = 0; i < kColumns.size(); ++i) {
    // The comma goes before each field but the first, so empty fields at the end of a row keep
    // theirs.
    if (i > 0) csv += ',';
    csv += textOf(kColumns[i]);
  }
  csv += kLineEnd;
}

}  // namespace

ExportResult exportChirpCsv(const files::MemoryRecords& records) {
  ExportResult result;
  appendRow(result.csv, [](const ColumnText& column) { return std::string(column.header); });
  for (int n = 0; n < static_cast<int>(records.size()); ++n) {
    ChannelReading reading = readChannel(records[n], n);
    if (reading.state == ChannelState::unreadable) {
      // Goes on to the next record, so one run names every bad channel. Channel 5 is "05" here but
      // "5" in the Location column.
      result.problems.push_back("channel " + radio::channelDigits(n) + ": " + reading.problem);
    } else if (reading.state == ChannelState::filled) {
      // Only filled channels get here, and readChannel has already found their mode in the list,
      // so the Mode column's empty fallback is not used.
      appendRow(result.csv, [&](const ColumnText& column) { return column.of(reading.channel); });
    }
  }
  // Rows for the good channels may already be in the text; clearing it keeps a partial list from
  // being taken for a whole one.
  if (!result.ok()) result.csv.clear();
  return result;
}

}  // namespace mry
