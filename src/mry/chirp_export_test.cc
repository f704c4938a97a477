/*
 * Feeds memory files, built in place from text records, through the parser and the exporter. The
 * tests compare the exact CSV text, the exact problem messages and, by way of the importer, the
 * bytes of the memory file after a round trip.
 */
#include "mry/chirp_export.h"

#include <gtest/gtest.h>

#include "mry/chirp_import.h"

namespace mry {
namespace {

// Entries are joined with nothing between them, so each must be exactly 17 characters or all later
// ones shift. The rest of the file is filled with blanks, which read as empty channels.
files::MemoryRecords recordsOf(const std::vector<std::string>& entries) {
  std::string bytes;
  for (const std::string& entry : entries) bytes += entry;
  bytes.resize(files::kMemoryFileLength, ' ');
  return files::parseMemoryRecords(bytes);
}

// Spelled out apart from the exporter's column table, so a column renamed or moved there makes the
// comparisons fail.
const char kHeader[] =
    "Location,Name,Frequency,Duplex,Offset,Tone,rToneFreq,cToneFreq,DtcsCode,DtcsPolarity,"
    "RxDtcsCode,CrossMode,Mode,TStep,Skip,Power,Comment,URCALL,RPT1CALL,RPT2CALL,DVCODE\r\n";

TEST(ChirpExport, RowsInChirpsOwnForm) {
  files::MemoryRecords records = recordsOf({
      "00   1.840.00 CW ",  // a row for each channel that holds something
      "01   0.000.00    ",  // empty, as read from the radio
      "02 . 7.030.00 CW ",  // locked out
      "03f 29.999.99 FSK",  // a Clear XCVR number field, the highest frequency
      "04   0.030.00xAM ",  // a separator that is not a blank
  });
  // Records 05 to 39 are all blanks: empty as well.
  ExportResult result = exportChirpCsv(records);
  // The message is evaluated only on failure, when problems has a first element.
  ASSERT_TRUE(result.ok()) << result.problems[0];
  // Location 1 is missing because its frequency is zero. The display form ends in tens of hertz,
  // so "29.999.99" comes out as 29.999990.
  EXPECT_EQ(result.csv,
            std::string(kHeader) +
                "0,,1.840000,,0.000000,,88.5,88.5,023,NN,023,Tone->Tone,CW,5.00,,50W,,,,,\r\n"
                "2,,7.030000,,0.000000,,88.5,88.5,023,NN,023,Tone->Tone,CW,5.00,S,50W,,,,,\r\n"
                "3,,29.999990,,0.000000,,88.5,88.5,023,NN,023,Tone->Tone,FSK,5.00,,50W,,,,,\r\n"
                "4,,0.030000,,0.000000,,88.5,88.5,023,NN,023,Tone->Tone,AM,5.00,,50W,,,,,\r\n");
}

TEST(ChirpExport, AllEmptyGivesTheHeaderAlone) {
  EXPECT_EQ(exportChirpCsv(recordsOf({})).csv, kHeader);
}

TEST(ChirpExport, RecordsThatAreNotChannelsAreNamedAndNothingIsWritten) {
  // Channel 00 is good, yet its row must not survive the four bad ones. Each of those breaks one
  // check of readChannel.
  ExportResult result = exportChirpCsv(recordsOf({
      "00  14.250.00 USB",
      "01  14.2x0.00 USB",
      "02  14.250.00    ",
      "03  14.250.00 XYZ",
      "04 *14.250.00 USB",
  }));
  EXPECT_EQ(result.csv, "");
  EXPECT_EQ(result.problems, (std::vector<std::string>{
                                 "channel 01: frequency \"14.2x0.00\" is not a frequency",
                                 "channel 02: no mode", "channel 03: mode \"XYZ\" is not a mode",
                                 "channel 04: lockout mark \"*\" is neither \".\" nor blank"}));
}

TEST(ChirpExport, EveryModeComesBackThroughImport) {
  std::vector<std::string> entries;
  const char* modes[] = {"LSB", "USB", "CW ", "FM ", "AM ", "FSK"};
  for (int n = 0; n < 40; ++n) {
    std::string nn =
        std::string(1, static_cast<char>('0' + n / 10)) + static_cast<char>('0' + n % 10);
    // Stays within 0 to 29, so that with its padding the frequency is always nine characters.
    // Channel 30 starts again at " 0.123.45", which is not zero and so still filled.
    int megahertz = n % 30;
    // Channels 6, 13, 20, 27 and 34 are empty. They are written as zero rather than blanks because
    // the final comparison is byte for byte.
    std::string frequency = n % 7 == 6 ? " 0.000.00"
                                       : std::string(megahertz < 10 ? " " : "")
                                             .append(std::to_string(megahertz))
                                             .append(".123.45");
    std::string mode = n % 7 == 6 ? "   " : modes[n % 6];
    // Channel 9 becomes "09 . 9.123.45 FM ". An empty channel gets no lockout mark, since it has
    // no CSV row that could carry the mark back.
    entries.push_back(nn + " " + (n % 3 == 0 && n % 7 != 6 ? "." : " ") + frequency + " " + mode);
  }
  files::MemoryRecords records = recordsOf(entries);
  ExportResult exported = exportChirpCsv(records);
  ASSERT_TRUE(exported.ok());
  ImportResult imported = importChirpCsv(exported.csv);
  ASSERT_TRUE(imported.ok()) << imported.faults[0].message;
  // Comparing whole files covers the number, lockout and separator fields as well as frequency and
  // mode.
  EXPECT_EQ(files::memoryFileBytes(imported.records), files::memoryFileBytes(records));
}

}  // namespace
}  // namespace mry
