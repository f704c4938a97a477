/*
 * Converts the 29-byte configuration record between raw text fields and the values the program
 * works with. One table of offsets drives both cutting and joining, so the two directions cannot
 * disagree about the layout. Parsing and writing leave the field text uninterpreted; digits, flags
 * and trimmed names appear only in the derived values, which are never written back. The
 * installer's record goes through the same join and cut, so it has the same shape as one read from
 * a file.
 */
#include "files/config_record.h"

#include "files/record_layout.h"
#include "text/basic_text.h"

namespace files {

namespace {

using Cut = FieldCut<ConfigRecord>;
// Offsets count from 0, and each field starts where the previous one ends: 1 + 8 + 8 + 8 + 1 + 1 +
// 1 + 1 = 29. A changed width moves every later offset and kConfigRecordLength.
constexpr std::array<Cut, 8> kFields{{
    {0, 1, &ConfigRecord::serialPort},
    {1, 8, &ConfigRecord::currentMemoryFile},
    {9, 8, &ConfigRecord::reserveMemoryFile},
    {17, 8, &ConfigRecord::shellProgram},
    {25, 1, &ConfigRecord::backgroundColour},
    {26, 1, &ConfigRecord::foregroundColour},
    {27, 1, &ConfigRecord::highlightStyle},
    {28, 1, &ConfigRecord::keyboardTransmit},
}};

int digitOf(const std::string& field) { return text::digitAt(field, 1); }

}  // namespace

// Foreground comes first here, while the record stores background first. The numbers follow the PC
// text order, 1 blue and 3 cyan, not the ANSI one.
const std::array<ColourScheme, 6> colourSchemes{{
    {"White on black", 7, 0},
    {"Black on white", 0, 7},
    {"White on blue", 7, 1},
    {"Cyan on blue", 3, 1},
    {"Green on black", 2, 0},
    {"White on green", 7, 2},
}};

std::optional<ConfigRecord> parseConfigRecord(std::string_view bytes) {
  // The length is the sole check; odd contents still make a record.
  if (bytes.size() != kConfigRecordLength) return std::nullopt;
  return cutFields(bytes, kFields);
}

std::string configRecordBytes(const ConfigRecord& record) {
  return joinFields(record, kFields, kConfigRecordLength);
}

ConfigValues deriveConfigValues(const ConfigRecord& record) {
  ConfigValues v;
  // An empty field or a stored NUL byte becomes a space, so portDigit is never '\0'.
  char stored = text::charAt(record.serialPort, 1);
  v.portDigit = stored == '\0' ? ' ' : stored;
  v.portNumber = digitOf(record.serialPort);
  v.normalColours = {digitOf(record.foregroundColour), digitOf(record.backgroundColour)};
  v.highlightStyle = digitOf(record.highlightStyle);
  if (v.highlightStyle == 2) {
    // Intensity adds 8 to the foreground and keeps the background: 7 on 1 becomes 15 on 1. The
    // other branch swaps the pair, 1 on 7.
    v.emphasisColours = {v.normalColours.foreground + 8, v.normalColours.background};
  } else {
    v.emphasisColours = {v.normalColours.background, v.normalColours.foreground};
  }
  const ColourPair& n = v.normalColours;
  v.plainBlackAndWhite =
      (n.foreground == 0 && n.background == 7) || (n.foreground == 7 && n.background == 0);
  v.shellProgram = text::trimRight(record.shellProgram);
  // Only an exact "2" unlocks transmitting from the keyboard; blank or damaged text leaves it
  // locked out.
  v.keyboardTransmitAllowed = text::charAt(record.keyboardTransmit, 1) == '2';
  v.currentMemoryFile = text::trimRight(record.currentMemoryFile);
  v.reserveMemoryFile = text::trimRight(record.reserveMemoryFile);
  return v;
}

ConfigRecord installerConfigRecord(std::string_view port, std::string_view memoryFile,
                                   std::string_view shellProgram, const ColourScheme& scheme,
                                   std::string_view highlightStyle,
                                   std::string_view keyboardTransmit) {
  ConfigRecord r;
  r.serialPort = std::string(port);
  r.currentMemoryFile = std::string(memoryFile);
  // Eight spaces trim to an empty name in deriveConfigValues, which means no reserve file.
  r.reserveMemoryFile = std::string(8, ' ');
  r.shellProgram = std::string(shellProgram);
  r.backgroundColour = text::decimalText(scheme.background);
  r.foregroundColour = text::decimalText(scheme.foreground);
  r.highlightStyle = std::string(highlightStyle);
  r.keyboardTransmit = std::string(keyboardTransmit);
  // Fitted to the field widths, so the record equals what reading the file gives back.
  return cutFields(configRecordBytes(r), kFields);
}

}  // namespace files
