/*
 * Holds the 29-byte configuration record to its layout in both directions: bytes cut into raw
 * fields, fields written back, and working values derived from them. Most cases start from one
 * sound record, change a few fields and compare either the whole byte string or the derived
 * values, so a shifted offset or a lost space shows up at once.
 */
#include "files/config_record.h"

#include <gtest/gtest.h>

#include <string>

namespace files {
namespace {

// Port 2, DEFAULT, reserve SPARE, shell BASH, white on blue, intensity, transmit available.
const std::string kRecord = "2DEFAULT SPARE   BASH    1722";

TEST(ConfigRecordTest, CutsEveryFieldAtItsOffsetAndWritesItBack) {
  // Stops here if the sample itself has the wrong length, since parsing would then give nothing to
  // look into.
  ASSERT_EQ(kRecord.size(), kConfigRecordLength);
  auto record = parseConfigRecord(kRecord);
  ASSERT_TRUE(record);
  EXPECT_EQ(record->serialPort, "2");
  EXPECT_EQ(record->currentMemoryFile, "DEFAULT ");
  EXPECT_EQ(record->reserveMemoryFile, "SPARE   ");
  EXPECT_EQ(record->shellProgram, "BASH    ");
  EXPECT_EQ(record->backgroundColour, "1");
  EXPECT_EQ(record->foregroundColour, "7");
  EXPECT_EQ(record->highlightStyle, "2");
  EXPECT_EQ(record->keyboardTransmit, "2");
  EXPECT_EQ(configRecordBytes(*record), kRecord);
}

TEST(ConfigRecordTest, OnlyExactlyTwentyNineBytesIsARecord) {
  EXPECT_FALSE(parseConfigRecord(""));
  EXPECT_FALSE(parseConfigRecord(kRecord.substr(0, 28)));
  EXPECT_FALSE(parseConfigRecord(kRecord + "1"));
}

// Parsing judges length alone, never content. The NUL put at offset 3 must not end the text early,
// and bytes outside ASCII must survive.
TEST(ConfigRecordTest, AnyTwentyNineBytesRoundTripUnchanged) {
  std::string bytes;
  for (int i = 0; i < 29; ++i) bytes += static_cast<char>(i * 37 + 200);
  bytes[3] = '\0';
  auto record = parseConfigRecord(bytes);
  ASSERT_TRUE(record);
  EXPECT_EQ(configRecordBytes(*record), bytes);
  // The port byte is 200, which is no digit, so the number becomes 0 instead of the record being
  // refused.
  ConfigValues v = deriveConfigValues(*record);  // garbage digits count as 0
  EXPECT_EQ(v.portNumber, 0);
}

TEST(ConfigRecordTest, RewriteWithNewMemoryFileKeepsEveryOtherByte) {
  auto record = parseConfigRecord(kRecord);
  ASSERT_TRUE(record);
  record->currentMemoryFile = "CONTESTS";
  // Two letters in an eight-wide field: six spaces must follow, or the shell name and the digits
  // behind it would move forward.
  record->reserveMemoryFile = "DX";
  EXPECT_EQ(configRecordBytes(*record), "2CONTESTSDX      BASH    1722");
}

// Fields never set are empty strings and come out as spaces, so the total stays 29 whatever the
// lengths given.
TEST(ConfigRecordTest, WritingCutsAndFillsFieldsToTheirWidths) {
  ConfigRecord record;
  record.serialPort = "12";
  record.currentMemoryFile = "TOOLONGNAME";
  record.shellProgram = "SH";
  EXPECT_EQ(configRecordBytes(record), "1TOOLONGN        SH          ");
}

struct DerivedCase {
  std::string background, foreground, highlight, transmit;
  // Each pair is foreground first, the reverse of the digit order in the record: background 1 and
  // foreground 7 give {7, 1}.
  ColourPair normal, emphasis;
  bool blackAndWhite;
  bool transmitAllowed;
};

// Reverse video swaps the pair, {3, 1} to {1, 3}. Intensity adds 8 to the foreground and keeps the
// background, {7, 1} to {15, 1}.
TEST(ConfigRecordTest, DerivesColoursAndFlags) {
  const DerivedCase cases[] = {
      {"0", "7", "1", "1", {7, 0}, {0, 7}, true, false},
      {"7", "0", "2", "2", {0, 7}, {8, 7}, true, true},
      {"1", "7", "2", "2", {7, 1}, {15, 1}, false, true},
      {"1", "3", "1", "2", {3, 1}, {1, 3}, false, true},
      // Any highlight other than "2" is reverse video; only "2" allows keyboard transmit.
      {"2", "7", "9", " ", {7, 2}, {2, 7}, false, false},
      // Blank colours are black on black, and the record is still good.
      {" ", " ", " ", "X", {0, 0}, {0, 0}, false, false},
  };
  for (const DerivedCase& c : cases) {
    ConfigRecord record = *parseConfigRecord(kRecord);
    record.backgroundColour = c.background;
    record.foregroundColour = c.foreground;
    record.highlightStyle = c.highlight;
    record.keyboardTransmit = c.transmit;
    auto reread = parseConfigRecord(configRecordBytes(record));
    ASSERT_TRUE(reread);
    ConfigValues v = deriveConfigValues(*reread);
    SCOPED_TRACE("bg " + c.background + " fg " + c.foreground + " hl " + c.highlight);
    EXPECT_EQ(v.normalColours, c.normal);
    EXPECT_EQ(v.emphasisColours, c.emphasis);
    EXPECT_EQ(v.plainBlackAndWhite, c.blackAndWhite);
    EXPECT_EQ(v.keyboardTransmitAllowed, c.transmitAllowed);
  }
}

TEST(ConfigRecordTest, DerivesPortAndNamesWithoutTrailingSpaces) {
  ConfigValues v = deriveConfigValues(*parseConfigRecord(kRecord));
  EXPECT_EQ(v.portDigit, '2');
  EXPECT_EQ(v.portNumber, 2);
  EXPECT_EQ(v.currentMemoryFile, "DEFAULT");
  EXPECT_EQ(v.reserveMemoryFile, "SPARE");
  EXPECT_EQ(v.shellProgram, "BASH");
  EXPECT_EQ(v.highlightStyle, 2);

  // An eight-letter name has no trailing space to remove and must not run into the blank reserve
  // field after it.
  ConfigValues blank = deriveConfigValues(*parseConfigRecord("1FULLNAME                0711"));
  EXPECT_EQ(blank.currentMemoryFile, "FULLNAME");
  EXPECT_EQ(blank.reserveMemoryFile, "");
  EXPECT_EQ(blank.shellProgram, "");
}

TEST(ConfigRecordTest, InstallerRecordPutsBackgroundBeforeForeground) {
  ConfigRecord record =
      installerConfigRecord("1", "DEFAULT", "        ", colourSchemes[3], "1", "1");
  EXPECT_EQ(configRecordBytes(record), "1DEFAULT                 1311");
  // Equality compares raw text, so this holds only if the installer's record already carries its
  // names filled to eight characters.
  EXPECT_EQ(parseConfigRecord(configRecordBytes(record)), record);
}

// Ties the flag to the order of colourSchemes: moving a scheme across index 2 breaks this test.
TEST(ConfigRecordTest, OnlyTheFirstTwoSchemesArePlainBlackAndWhite) {
  for (std::size_t i = 0; i < colourSchemes.size(); ++i) {
    ConfigRecord record = installerConfigRecord("1", "DEFAULT", "", colourSchemes[i], "1", "2");
    ConfigValues v = deriveConfigValues(record);
    EXPECT_EQ(v.plainBlackAndWhite, i < 2) << colourSchemes[i].name;
    EXPECT_EQ(v.normalColours,
              (ColourPair{colourSchemes[i].foreground, colourSchemes[i].background}));
  }
}

}  // namespace
}  // namespace files
