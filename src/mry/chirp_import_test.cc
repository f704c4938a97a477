/*
 * Checks the importer from CSV text to the final bytes of a memory file, and its faults by line,
 * column and part of the message. Good lists go through importedBytes and are compared with
 * memoryFile, which builds the expected bytes by hand. Bad lists are a parameterized table in
 * which each entry must give exactly one fault. Two last tests cover several faults in one list
 * and the limit on their number.
 */
#include "mry/chirp_import.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <map>

#include "mry/channel.h"
#include "radio/memory_channel.h"

namespace mry {
namespace {

// Binary mode hands CR LF line ends to the importer unchanged. A file that cannot be opened yields
// an empty string, which the callers assert against before importing.
std::string fixture(const std::string& name) {
  std::ifstream in(std::string(VARNEL_FIXTURES) + "/chirp/" + name, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The 680 bytes of a memory file holding the given channels ("05 . 7.050.00 CW ") and
// the installer's empty channel everywhere else.
std::string memoryFile(const std::map<int, std::string>& channels) {
  std::string bytes;
  for (int n = 0; n < 40; ++n) {
    auto found = channels.find(n);
    // The empty tail is 15 characters; with two channel digits that makes 17 bytes, and 40 times
    // 17 is 680.
    bytes += found != channels.end() ? found->second : radio::channelDigits(n) + "   0.000.00    ";
  }
  return bytes;
}

// Faults are added as failures without ending the test, so their places show up beside the byte
// mismatch that follows.
std::string importedBytes(std::string_view csv) {
  ImportResult result = importChirpCsv(csv);
  for (const ImportFault& fault : result.faults) {
    ADD_FAILURE() << "line " << fault.place.line << " column " << fault.place.column << ": "
                  << fault.message;
  }
  return files::memoryFileBytes(result.records);
}

// Expected from both stock fixtures, so the two column layouts must import to identical bytes.
const std::map<int, std::string> k60MetreChannels{
    {1, "01   5.330.50 USB"}, {2, "02   5.346.50 USB"}, {3, "03   5.357.00 USB"},
    {4, "04   5.371.50 USB"}, {5, "05   5.403.50 USB"},
};

TEST(ChirpImport, StockListAsCurrentChirpWritesIt) {
  std::string csv = fixture("us-60m-dial.csv");
  ASSERT_FALSE(csv.empty());
  EXPECT_EQ(importedBytes(csv), memoryFile(k60MetreChannels));
}

TEST(ChirpImport, StockListAsOlderChirpWritesIt) {
  std::string csv = fixture("us-60m-dial-18-columns.csv");
  ASSERT_FALSE(csv.empty());
  EXPECT_EQ(importedBytes(csv), memoryFile(k60MetreChannels));
}

TEST(ChirpImport, SpreadsheetForms) {
  // Columns in another order and case, only the needed ones and an extra, a byte-order
  // mark, comments before and after the header, LF line ends, blank and all-comma rows,
  // a quoted name holding a comma, blanks around values, rows of frequency 0 skipped.
  std::string csv =
      "\xEF\xBB\xBF# exported from a spreadsheet\n"
      "mode, FREQUENCY ,Notes,location,skip\n"
      "# 40 m\n"
      "cw,7.030,\"QRP, calling\",3,s\n"
      " USB , 14.2855 ,,12,\n"
      "\n"
      ",,,,\n"
      "LSB,0,never used,13,\n"
      "LSB,,blank frequency,14,\n"
      "RTTY,14.080 MHz,,20,P\n"
      "CWR,10106 kHz,,21,\n"
      "NFM,29.6,,39,\n"
      "NAM,0.03,,0,\n";
  // Only channel 3 has "s" in its skip column and so carries the dot. 14.2855 is 14285500 Hz,
  // shown as 14.285.50. RTTY, CWR, NFM and NAM land on FSK, CW, FM and AM. Were the byte-order
  // mark kept, the first line would not start with "#" and would be taken for the header.
  EXPECT_EQ(importedBytes(csv), memoryFile({{0, "00   0.030.00 AM "},
                                            {3, "03 . 7.030.00 CW "},
                                            {12, "12  14.285.50 USB"},
                                            {20, "20  14.080.00 FSK"},
                                            {21, "21  10.106.00 CW "},
                                            {39, "39  29.600.00 FM "}}));
}

TEST(ChirpImport, ShortRowsReadMissingFieldsAsEmpty) {
  // No Skip field on the first row; no frequency (so 0, skipped) on the second.
  EXPECT_EQ(importedBytes("Location,Frequency,Mode,Skip\n7,7.1,LSB\n9\n"),
            memoryFile({{7, "07   7.100.00 LSB"}}));
}

// One bad list with the place and message part expected of its fault. The test's name is made from
// what, so these texts must stay distinct.
struct BadCase {
  const char* what;
  std::string csv;
  std::size_t line;
  std::size_t column;
  const char* says;
};

class ChirpImportRefuses : public testing::TestWithParam<BadCase> {};

TEST_P(ChirpImportRefuses, WithLineAndColumn) {
  const BadCase& c = GetParam();
  ImportResult result = importChirpCsv(c.csv);
  // Exactly one fault: this also shows that a mistake does not set off further reports, such as
  // channel rows being read after a bad header.
  ASSERT_EQ(result.faults.size(), 1u) << c.what;
  EXPECT_EQ(result.faults[0].place.line, c.line);
  EXPECT_EQ(result.faults[0].place.column, c.column);
  EXPECT_NE(result.faults[0].message.find(c.says), std::string::npos) << result.faults[0].message;
}

const std::string kHeader = "Location,Name,Frequency,Mode,Skip\n";

INSTANTIATE_TEST_SUITE_P(
    Faults, ChirpImportRefuses,
    testing::Values(
        BadCase{"duplicate location", kHeader + "4,,7.05,CW,\n4,,7.06,CW,\n", 3, 1,
                "location 4 again (first on line 2)"},
        BadCase{"unknown mode", kHeader + "1,,7.05,CW,\n2,,7.06,WFM,\n", 3, 4,
                "unknown mode \"WFM\""},
        BadCase{"no mode", kHeader + "2,,7.06,,\n", 2, 4, "no mode"},
        BadCase{"frequency above the range", kHeader + "2,VHF,146.520000,FM,\n", 2, 3,
                "146.520000 MHz is out of the radio's range"},
        BadCase{"frequency at 30 MHz", kHeader + "2,,30,USB,\n", 2, 3, "out of the radio's range"},
        BadCase{"frequency below the range", kHeader + "2,,0.02999,AM,\n", 2, 3,
                "out of the radio's range"},
        BadCase{"frequency finer than 10 Hz", kHeader + "2,,7.050005,CW,\n", 2, 3,
                "finer than the radio's 10 Hz steps"},
        BadCase{"frequency finer than 1 Hz", kHeader + "2,,7.0500001,CW,\n", 2, 3,
                "finer than the radio's 10 Hz steps"},
        BadCase{"unreadable frequency", kHeader + "2,,7.050.00,CW,\n", 2, 3,
                "unreadable frequency \"7.050.00\""},
        BadCase{"unreadable location", kHeader + "two,,7.05,CW,\n", 2, 1,
                "unreadable location \"two\""},
        BadCase{"negative location", kHeader + "-1,,7.05,CW,\n", 2, 1, "unreadable location"},
        BadCase{"no location", kHeader + ",,7.05,CW,\n", 2, 1, "no location"},
        BadCase{"location over 39", kHeader + "40,,7.05,CW,\n", 2, 1, "location 40 is over 39"},
        BadCase{"unknown skip", kHeader + "1,,7.05,CW,X\n", 2, 5, "unknown skip value \"X\""},
        BadCase{"no Mode column", "Location,Name,Frequency\n1,,7.05\n", 1, 0, "no Mode column"},
        BadCase{"no needed column", "Name,Comment\nx,y\n", 1, 0,
                "no Location, Frequency, Mode column"},
        BadCase{"semicolons", "Location;Frequency;Mode\n1;7,05;CW\n", 1, 0,
                "not separated by commas"},
        BadCase{"a memory file given as the list",
                "00   1.840.00 CW 01   3.525.00 CW 02   3.750.00 LSB", 1, 0, "no Location"},
        BadCase{"second Mode column", "Location,Frequency,Mode,Mode\n", 1, 4,
                "a second Mode column"},
        BadCase{"empty", "", 1, 0, "not a CSV: no header row"},
        BadCase{"only comments", "# nothing\n#here\n", 1, 0, "no header row"},
        BadCase{"binary", std::string("Location,Frequency,Mode\n1,7.0\0\0", 30), 2, 2,
                "not a CSV: a NUL byte"},
        BadCase{"quote never closed", kHeader + "1,\"x,7.05,CW,\n", 2, 2, "never closed"}),
    [](const testing::TestParamInfo<BadCase>& param) {
      // GoogleTest accepts letters, digits and underscores in these names, so "no mode" becomes
      // "no_mode".
      std::string name;
      for (const char* p = param.param.what; *p; ++p) name += std::isalnum(*p) ? *p : '_';
      return name;
    });

TEST(ChirpImport, EveryFaultOfARowAndOfTheListIsReported) {
  ImportResult result =
      importChirpCsv(kHeader + "45,,146.52,WFM,X\n1,,7.05,CW,\n1,,7.06,LSB,\n3,,abc,,\n");
  std::vector<std::pair<std::size_t, std::size_t>> places;
  for (const ImportFault& fault : result.faults)
    places.emplace_back(fault.place.line, fault.place.column);
  EXPECT_EQ(places, (std::vector<std::pair<std::size_t, std::size_t>>{
                        {2, 3}, {2, 1}, {2, 4}, {2, 5}, {4, 1}, {5, 3}, {5, 4}}));
}

TEST(ChirpImport, FaultsStopAtTheLimit) {
  std::string csv = kHeader;
  // The first row gives one fault, its mode; each later row gives two, as location 1 is repeated.
  // Fifty rows make 1 + 49 * 2 = 99, and the next fault is replaced by the notice.
  for (int i = 0; i < 500; ++i) csv += "1,,7.05,WFM,\n";
  ImportResult result = importChirpCsv(csv);
  ASSERT_EQ(result.faults.size(), kMaxImportFaults);
  EXPECT_NE(result.faults.back().message.find("too many faults"), std::string::npos);
}

}  // namespace
}  // namespace mry
