/*
 * Runs the varnmry commands inside the test process against a temporary folder and checks the exit
 * status, both output streams and the files left behind. The fixture makes a new folder for each
 * test with one memory file in it. Its run helper hands that folder and string streams to
 * runVarnmry, in the place of the current folder and the standard streams. Files written by one
 * run stay for the next within the same test, and several tests build on that.
 */
#include "mry/varnmry.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

namespace mry {
namespace {

namespace fs = std::filesystem;

const fs::path kFixtures = VARNEL_FIXTURES;

std::string contentsOf(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeFile(const fs::path& path, std::string_view bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

// A fresh working folder holding the installed fixture's DEFAULT.MRY.
class VarnmryCommand : public testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "varnmry-XXXXXX").string();
    // mkdtemp replaces the six X characters inside pattern itself, so it needs a writable buffer,
    // and afterwards the string is the folder's name.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    folder_ = pattern;
    fs::copy_file(kFixtures / "installed" / "DEFAULT.MRY", folder_ / "DEFAULT.MRY");
  }
  void TearDown() override { fs::remove_all(folder_); }

  // Clears out_ and err_ first, so they hold the latest run alone. Copy what is needed longer, as
  // the round-trip test does with its csv.
  int run(std::vector<std::string> args, std::string input = "") {
    std::istringstream in(input);
    out_.str("");
    err_.str("");
    return runVarnmry(args, folder_, {in, out_, err_});
  }

  std::vector<std::string> filesHere() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder_))
      names.push_back(entry.path().filename());
    // Directory order is unspecified. Sorting by byte value puts digits before capitals and
    // capitals before small letters, and the expected lists must follow that.
    std::sort(names.begin(), names.end());
    return names;
  }

  fs::path folder_;
  std::ostringstream out_;
  std::ostringstream err_;
};

// A round trip through CSV must lose nothing, empty channels and padding included, so the files
// are compared as raw bytes.
TEST_F(VarnmryCommand, FixtureMemoryFilesComeBackByteForByte) {
  int tried = 0;
  for (const auto& entry : fs::directory_iterator(kFixtures / "installed")) {
    if (entry.path().extension() != ".MRY") continue;
    ++tried;
    std::string original = contentsOf(entry.path());
    ASSERT_EQ(original.size(), 680u);
    fs::copy_file(entry.path(), folder_ / "ROUND.MRY", fs::copy_options::overwrite_existing);
    ASSERT_EQ(run({"export", "round", "-o", "round.csv", "--replace"}), kExitDone) << err_.str();
    ASSERT_EQ(run({"import", "round.csv", "BACK", "--replace"}), kExitDone) << err_.str();
    EXPECT_EQ(contentsOf(folder_ / "BACK.MRY"), original) << entry.path();
    // The same through standard output and input.
    ASSERT_EQ(run({"export", "ROUND.MRY"}), kExitDone);
    std::string csv = out_.str();
    EXPECT_EQ(csv, contentsOf(folder_ / "round.csv"));
    ASSERT_EQ(run({"import", "-", "BACK2"}, csv), kExitDone) << err_.str();
    EXPECT_EQ(contentsOf(folder_ / "BACK2.MRY"), original) << entry.path();
  }
  // Without this, a fixture folder holding no memory files would pass on an empty loop.
  EXPECT_GT(tried, 0);
}

// Channels count from 0, so the line index equals the channel number: lines[18] is channel 18, the
// nineteenth line.
TEST_F(VarnmryCommand, ShowListsTheFortyChannels) {
  ASSERT_EQ(run({"show", "default"}), kExitDone) << err_.str();
  std::vector<std::string> lines;
  std::istringstream listing(out_.str());
  for (std::string line; std::getline(listing, line);) lines.push_back(line);
  ASSERT_EQ(lines.size(), 40u);
  EXPECT_EQ(lines[0], "00    1.840.00 CW");
  EXPECT_EQ(lines[3], "03 .  7.030.00 CW");
  EXPECT_EQ(lines[8], "08   14.285.00 USB");
  EXPECT_EQ(lines[18], "18    empty");
  EXPECT_EQ(lines[27], "27   14.070.00 FSK");
}

TEST_F(VarnmryCommand, ShowMarksRecordsThatAreNotChannels) {
  std::string bytes = contentsOf(folder_ / "DEFAULT.MRY");
  // Offset 89 is five records of 17 bytes plus 4, the start of channel 5's frequency field. The
  // new text has the field's 9 characters, so the file stays 680 bytes long and gets past the
  // length check.
  bytes.replace(17 * 5 + 4, 9, "garbage!!");
  writeFile(folder_ / "ODD.MRY", bytes);
  // A bad record does not fail show; it gets a line of its own in the listing, while the export
  // below refuses the whole file.
  ASSERT_EQ(run({"show", "ODD"}), kExitDone);
  EXPECT_NE(out_.str().find("05    unreadable: frequency \"garbage!!\" is not a frequency\n"),
            std::string::npos)
      << out_.str();
  // Export will not guess.
  EXPECT_EQ(run({"export", "ODD", "-o", "odd.csv"}), kExitRefused);
  EXPECT_NE(err_.str().find("ODD.MRY, channel 05: frequency"), std::string::npos) << err_.str();
  EXPECT_FALSE(fs::exists(folder_ / "odd.csv"));
}

TEST_F(VarnmryCommand, ImportWritesTheListAndSaysWhatItHolds) {
  fs::copy_file(kFixtures / "chirp" / "us-60m-dial.csv", folder_ / "60m.csv");
  ASSERT_EQ(run({"import", "60m.csv", "SIXTY"}), kExitDone) << err_.str();
  // The two counts add up to 40: channels the list does not mention are written as empty.
  EXPECT_EQ(out_.str(), "SIXTY.MRY: 5 channels written, 35 empty\n");
  EXPECT_EQ(err_.str(), "");
  std::string bytes = contentsOf(folder_ / "SIXTY.MRY");
  ASSERT_EQ(bytes.size(), 680u);
  // Bytes 17 to 33 are the second record, channel 1; 5.330.50 stands for 5.3305 MHz.
  EXPECT_EQ(bytes.substr(17, 17), "01   5.330.50 USB");
  EXPECT_EQ(filesHere(), (std::vector<std::string>{"60m.csv", "DEFAULT.MRY", "SIXTY.MRY"}))
      << "no temporary file is left behind";
}

TEST_F(VarnmryCommand, ImportNotesANameThatF6OpenCannotType) {
  fs::copy_file(kFixtures / "chirp" / "us-60m-dial.csv", folder_ / "60m.csv");
  // The base name has 12 characters, over the 8 that openable allows, yet the import succeeds and
  // only adds a note.
  ASSERT_EQ(run({"import", "60m.csv", "SIXTY-METRES"}), kExitDone);
  EXPECT_NE(err_.str().find("rename SIXTY-METRES.MRY"), std::string::npos) << err_.str();
  // The lower-case extension is recognised, so no second one is added, and a base of five letters
  // brings no note.
  ASSERT_EQ(run({"import", "60m.csv", "sixty.mry"}), kExitDone);
  EXPECT_TRUE(fs::exists(folder_ / "sixty.mry"));
  EXPECT_EQ(err_.str(), "");
}

TEST_F(VarnmryCommand, ReplaceIsNeededToWriteOverAFile) {
  fs::copy_file(kFixtures / "chirp" / "us-60m-dial.csv", folder_ / "60m.csv");
  std::string before = contentsOf(folder_ / "DEFAULT.MRY");
  // Matched ignoring case, as the control program matches it.
  EXPECT_EQ(run({"import", "60m.csv", "default"}), kExitRefused);
  EXPECT_NE(err_.str().find("DEFAULT.MRY exists; add --replace"), std::string::npos) << err_.str();
  EXPECT_EQ(contentsOf(folder_ / "DEFAULT.MRY"), before);

  ASSERT_EQ(run({"--replace", "import", "60m.csv", "default"}), kExitDone) << err_.str();
  // Still one memory file: the typed "default" must not create a second file beside DEFAULT.MRY.
  EXPECT_EQ(filesHere(), (std::vector<std::string>{"60m.csv", "DEFAULT.MRY"}));
  EXPECT_EQ(contentsOf(folder_ / "DEFAULT.MRY").substr(17, 17), "01   5.330.50 USB");

  writeFile(folder_ / "list.csv", "keep me");
  EXPECT_EQ(run({"export", "DEFAULT", "-o", "list.csv"}), kExitRefused);
  EXPECT_EQ(contentsOf(folder_ / "list.csv"), "keep me");
  EXPECT_EQ(run({"export", "DEFAULT", "-o", "list.csv", "--replace"}), kExitDone);
  EXPECT_EQ(contentsOf(folder_ / "list.csv").substr(0, 9), "Location,");
}

TEST_F(VarnmryCommand, ABadListChangesNothing) {
  const std::string before = contentsOf(folder_ / "DEFAULT.MRY");
  struct Case {
    const char* csv;
    const char* says;
  };
  const Case cases[] = {
      {"Location,Frequency,Mode\n1,7.05,CW\n1,7.06,CW\n",
       "list.csv, line 3, column 1: location 1 again"},
      {"Location,Frequency,Mode\n1,7.05,DV\n", "list.csv, line 2, column 3: unknown mode \"DV\""},
      {"Location,Frequency\n1,7.05\n", "list.csv, line 1: no Mode column"},
      {"", "list.csv, line 1: not a CSV"},
  };
  for (const Case& c : cases) {
    writeFile(folder_ / "list.csv", c.csv);
    // DEFAULT exists and must keep its bytes; FRESH does not exist and must not appear.
    for (const char* target : {"DEFAULT", "FRESH"}) {
      // With --replace given, the refusal cannot come from the target's existence, only from the
      // list.
      EXPECT_EQ(run({"import", "list.csv", target, "--replace"}), kExitRefused) << c.csv;
      EXPECT_NE(err_.str().find(c.says), std::string::npos) << err_.str();
      EXPECT_NE(err_.str().find(std::string(target) + ".MRY not written"), std::string::npos)
          << err_.str();
      EXPECT_EQ(out_.str(), "");
    }
    EXPECT_EQ(contentsOf(folder_ / "DEFAULT.MRY"), before);
    EXPECT_EQ(filesHere(), (std::vector<std::string>{"DEFAULT.MRY", "list.csv"}));
  }
}

TEST_F(VarnmryCommand, ExitStatuses) {
  writeFile(folder_ / "SHORT.MRY", std::string(679, ' '));
  // A valid list, so the import cases that name it fail for their operands or their target and not
  // for its content.
  writeFile(folder_ / "good.csv", "Location,Frequency,Mode\n1,7.05,CW\n");
  struct Case {
    std::vector<std::string> args;
    int status;
    const char* says;  // on standard error
  };
  // Wrong command lines give 2, refused names and files give 1. Messages carry the name on disk,
  // so "short" is reported as SHORT.MRY.
  const Case cases[] = {
      {{}, kExitUsage, "no command"},
      {{"list"}, kExitUsage, "no command \"list\""},
      {{"show"}, kExitUsage, "wrong operands for show"},
      {{"show", "A", "B"}, kExitUsage, "wrong operands for show"},
      {{"import", "good.csv"}, kExitUsage, "wrong operands for import"},
      {{"export", "DEFAULT", "-o"}, kExitUsage, "-o needs a file name"},
      {{"show", "DEFAULT", "--verbose"}, kExitUsage, "no option --verbose"},
      {{"show", "MISSING"}, kExitRefused, "MISSING.MRY: no such memory file here"},
      {{"show", "short"}, kExitRefused, "SHORT.MRY: 679 bytes long; a memory file has 680"},
      {{"export", "short"}, kExitRefused, "SHORT.MRY: 679 bytes long"},
      {{"show", "../DEFAULT"}, kExitRefused, "give a name without a folder"},
      {{"import", "missing.csv", "NEW"}, kExitRefused, "missing.csv: no such file"},
      {{"import", "good.csv", "sub/NEW"}, kExitRefused, "give a name without a folder"},
      {{"export", "DEFAULT", "-o", "no/such/folder/x.csv"}, kExitRefused, "x.csv"},
  };
  for (const Case& c : cases) {
    std::string line;
    for (const std::string& a : c.args) line += a + " ";
    EXPECT_EQ(run(c.args), c.status) << line;
    EXPECT_NE(err_.str().find(c.says), std::string::npos) << line << "\n" << err_.str();
  }
  // The refused commands may leave nothing behind, neither a NEW.MRY nor an x.csv.
  EXPECT_EQ(filesHere(), (std::vector<std::string>{"DEFAULT.MRY", "SHORT.MRY", "good.csv"}));

  EXPECT_EQ(run({"--version"}), kExitDone);
  EXPECT_EQ(out_.str(), std::string("varnmry ") + VARNEL_VERSION + "\n");
  // Help wins over the missing operand, which by itself would give status 2.
  EXPECT_EQ(run({"show", "--help"}), kExitDone);
  EXPECT_NE(out_.str().find("usage: varnmry show NAME"), std::string::npos);
}

// A list as long as the limit is read from a file and from standard input alike; a byte
// more is refused from either without reading it all in.
TEST_F(VarnmryCommand, AListOverSixteenMebibytesIsRefusedFromAFileOrStandardInput) {
  const std::string header = "Location,Frequency,Mode\n1,7.05,CW\n";
  const std::size_t limit = 16u << 20;
  // One channel followed by line ends up to exactly 16777216 bytes, so the importer has to accept
  // blank lines for the first two cases to succeed.
  std::string full = header + std::string(limit - header.size(), '\n');
  struct Case {
    std::string csv;
    bool fromStandardInput;
    int status;
    const char* says;  // on standard error
  };
  // For a file the refusal gives the exact length, known before reading. For standard input it
  // gives only the limit, since reading stops once that is passed, be it by one byte or by another
  // 16 MiB.
  const Case cases[] = {
      {full, false, kExitDone, ""},
      {full, true, kExitDone, ""},
      {full + "\n", false, kExitRefused, "list.csv: 16777217 bytes, too large for a channel list"},
      {full + "\n", true, kExitRefused,
       "standard input: over 16777216 bytes, too large for a channel list"},
      {full + full, true, kExitRefused,
       "standard input: over 16777216 bytes, too large for a channel list"},
  };
  for (const Case& c : cases) {
    // Removed each time so that the check at the loop's end speaks of this run, and the import
    // needs no --replace.
    fs::remove(folder_ / "BIG.MRY");
    std::string where =
        (c.fromStandardInput ? "standard input, " : "file, ") + std::to_string(c.csv.size());
    if (c.fromStandardInput) {
      EXPECT_EQ(run({"import", "-", "BIG"}, c.csv), c.status) << where;
    } else {
      writeFile(folder_ / "list.csv", c.csv);
      EXPECT_EQ(run({"import", "list.csv", "BIG"}), c.status) << where;
      fs::remove(folder_ / "list.csv");
    }
    EXPECT_NE(err_.str().find(c.says), std::string::npos) << where << "\n" << err_.str();
    EXPECT_EQ(fs::exists(folder_ / "BIG.MRY"), c.status == kExitDone) << where;
  }
}

TEST_F(VarnmryCommand, PathsOutsideTheFolderForTheList) {
  fs::create_directory(folder_ / "lists");
  // A relative list path is taken from the folder passed in, not from the test process's current
  // folder; the import after it covers an absolute path.
  ASSERT_EQ(run({"export", "DEFAULT", "-o", "lists/all.csv"}), kExitDone) << err_.str();
  ASSERT_EQ(run({"import", (folder_ / "lists" / "all.csv").string(), "COPY"}), kExitDone)
      << err_.str();
  EXPECT_EQ(contentsOf(folder_ / "COPY.MRY"), contentsOf(folder_ / "DEFAULT.MRY"));
}

}  // namespace
}  // namespace mry
