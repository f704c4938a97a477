// The whole installer on the simulated machine: keys in; screen, wire and files out.

#include "installer/installer.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "files/config_record.h"
#include "files/scan_record.h"
#include "harness/installer_screen.h"
#include "harness/memory_file_record.h"
#include "platform/simulated/simulated_machine.h"
#include "sim/ts940.h"

namespace {

namespace fs = std::filesystem;
using platform::Micros;

const std::string kEnter = "\r";
const std::string kScanDefaults =
    "L000503U101503U080905U222602U353715U303803L080910L090810L050616L222400L333416U252600";

class Installer : public ::testing::Test {
 protected:
  explicit Installer(sim::Identity identity = sim::Identity::id003) : radio(identity) {
    std::string pattern = (fs::temp_directory_path() / "varninst-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("no temporary folder");
    root = pattern;
    machine = std::make_unique<platform::SimulatedMachine>(root, &radio);
    recorder = std::make_unique<harness::ScreenRecorder>(*machine, [this] {
      if (atWait) atWait();
    });
  }
  ~Installer() override { fs::remove_all(root); }

  // Keys typed one after another, 20 ms apart, from the start.
  void keys(const std::string& typed) {
    machine->typeAt(next, typed);
    next += Micros(20000) * static_cast<long>(typed.size());
  }
  // Keys for after the radio work: from a minute on, so that the pages shown before them
  // are seen at a wait.
  void keysLater(const std::string& typed) {
    next = std::max(next, Micros(60'000'000));
    keys(typed);
  }
  void run() {
    try {
      status = installer::runInstaller(*machine);
    } catch (const platform::SimulationStopped& stop) {
      FAIL() << stop.why << "\n" << harness::screenText(*machine);
    }
    EXPECT_EQ(machine->keysPending(), 0u) << "keys left over";
  }

  void writeFile(const std::string& name, const std::string& bytes) {
    std::ofstream(root / name, std::ios::binary) << bytes;
  }
  std::string readFile(const std::string& name) const {
    std::ifstream in(root / name, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
  }
  bool exists(const std::string& name) const { return fs::exists(root / name); }
  bool shown(const std::string& text) const { return recorder->everShown(text); }
  int beeps() const { return static_cast<int>(machine->beeps().size()); }
  std::vector<std::string> memoryReads() const {
    std::vector<std::string> reads;
    for (const std::string& c : machine->sentCommands())
      if (c.rfind("mr", 0) == 0) reads.push_back(c);
    return reads;
  }

  fs::path root;
  sim::Ts940 radio;
  std::unique_ptr<platform::SimulatedMachine> machine;
  std::unique_ptr<harness::ScreenRecorder> recorder;
  std::function<void()> atWait;
  Micros next{20000};  // the first key comes after the first wait
  int status = -1;
};

class InstallerDirect : public Installer {
 protected:
  InstallerDirect() : Installer(sim::Identity::id004) {}
};

// The entry for a channel as the radio holds it, built from the radio's own numbers.
std::string entryOf(int n, const sim::MemoryChannel& m) {
  static const char* modes[] = {"   ", "LSB", "USB", "CW ", "FM ", "AM ", "FSK"};
  char buf[32];
  long long tens = m.hz / 10;
  std::snprintf(buf, sizeof buf, "%02d %c%2lld.%03lld.%02lld %s", n, m.lockout ? '.' : ' ',
                tens / 100000, tens / 100 % 1000, tens % 100, modes[m.mode]);
  return buf;
}

std::string expectedMemoryFile(const sim::Ts940& radio) {
  std::string all;
  for (int n = 0; n < sim::kChannels; ++n)
    all += entryOf(n, radio.state().memories[static_cast<std::size_t>(n)]);
  return all;
}

// Title key; task; seven feature answers; perform.
std::string featureKeys(const std::string& task, const std::string& answers,
                        const std::string& perform = kEnter) {
  return " " + task + answers + perform;
}

TEST_F(Installer, EnterEverywhereWritesTheDefaultsAndReadsThroughPort1) {
  // T3..T9 all Enter, perform, read now, use the installed name, then the final key.
  keys(featureKeys(kEnter, std::string(7, '\r')) + kEnter + kEnter);
  keysLater(" ");
  run();
  EXPECT_EQ(status, 0);
  EXPECT_EQ(readFile("VARNMAIN.DEF"), "1DEFAULT " + std::string(16, ' ') + "0711");
  EXPECT_EQ(readFile("scanmems.def"), kScanDefaults);
  EXPECT_EQ(readFile("DEFAULT.MRY"), expectedMemoryFile(radio));
  EXPECT_EQ(readFile("DEFAULT.MRY").size(), 680u);
  EXPECT_EQ(machine->serialOpens(), std::vector<int>{1});
  EXPECT_FALSE(shown("What port is your TS-940S"));  // name and port came from the file

  const std::string summary = recorder->pageWith("This completes questions");
  ASSERT_FALSE(summary.empty());
  for (const char* line :
       {"Com Port       1", "Memory File    DEFAULT", "Color Monitor  Mono",
        "Colors         White on black", "Highlight      Reverse video", "KBD Xmit       Disabled"})
    EXPECT_NE(summary.find(line), std::string::npos) << line << "\n" << summary;
  EXPECT_TRUE(shown("Your installation of the Varnel is complete.  Press any key."));
  // The end: a cleared screen, the cursor home.
  EXPECT_EQ(harness::screenText(*machine), std::string(25, '\n'));
  EXPECT_EQ(machine->video().cursorRow(), 1);
  EXPECT_EQ(machine->video().cursorColumn(), 1);
}

TEST_F(Installer, BankedRadioIsReadChannelByChannelInTheBankedForm) {
  keys(featureKeys(kEnter, std::string(7, '\r')) + kEnter + kEnter);
  keysLater(" ");
  run();
  std::vector<std::string> sent = machine->sentCommands();
  ASSERT_GE(sent.size(), 3u);
  EXPECT_EQ(sent[0], "id;");
  EXPECT_EQ(sent[1], "ai0;");
  EXPECT_EQ(sent[2], "if;");
  std::vector<std::string> reads = memoryReads();
  ASSERT_EQ(reads.size(), 40u);
  EXPECT_EQ(reads[0], "mr0100;");
  EXPECT_EQ(reads[5], "mr0105;");
  EXPECT_EQ(reads[12], "mr0202;");
  EXPECT_EQ(reads[39], "mr0409;");
}

TEST_F(InstallerDirect, MemoriesOnlyWithoutConfigurationAsksNameAndPort) {
  // Title, task 3, read now, installed name -> no file -> key, name Enter, port Enter, end.
  keys(" 3" + kEnter + kEnter + " " + kEnter + kEnter);
  keysLater(" ");
  run();
  EXPECT_TRUE(shown("There is no valid feature-installation file (VARNMAIN.DEF) on disk."));
  EXPECT_TRUE(shown("What port is your TS-940S connected to (default=1)?"));
  EXPECT_EQ(readFile("DEFAULT.MRY"), expectedMemoryFile(radio));
  EXPECT_FALSE(exists("VARNMAIN.DEF"));
  EXPECT_FALSE(exists("scanmems.def"));
  EXPECT_EQ(machine->serialOpens(), std::vector<int>{1});
  std::vector<std::string> reads = memoryReads();
  ASSERT_EQ(reads.size(), 40u);
  EXPECT_EQ(reads[0], "mr0000;");
  EXPECT_EQ(reads[5], "mr0005;");
  EXPECT_EQ(reads[39], "mr0039;");
}

// The installed configuration names the port the reading uses, but only port 1 or 2: any
// other digit is asked for again, so that no radio the operator did not name is talked to.
struct StoredPort {
  const char* digit;   // offset 0 of VARNMAIN.DEF
  const char* answer;  // to the port question; empty when it must not be asked
  int opened;
};

class InstallerStoredPort : public InstallerDirect,
                            public ::testing::WithParamInterface<StoredPort> {};

TEST_P(InstallerStoredPort, OpensOnlyAPortTheOperatorNamed) {
  const StoredPort& p = GetParam();
  writeFile("VARNMAIN.DEF", std::string(p.digit) + "STORED  " + std::string(16, ' ') + "0711");
  // Title, task 3 (memories only), read now, the installed name, then the port if asked.
  keys(" 3" + kEnter + kEnter + p.answer);
  keysLater(" ");
  run();
  EXPECT_EQ(shown("What port is your TS-940S connected to (default=1)?"), *p.answer != '\0');
  EXPECT_FALSE(shown("What name do you want to give the disk file"));  // the name is kept
  EXPECT_EQ(machine->serialOpens(), std::vector<int>{p.opened});
  EXPECT_EQ(readFile("STORED.MRY"), expectedMemoryFile(radio));
}

INSTANTIATE_TEST_SUITE_P(Digits, InstallerStoredPort,
                         ::testing::Values(StoredPort{"2", "", 2}, StoredPort{"1", "", 1},
                                           StoredPort{"3", "2", 2}, StoredPort{"0", "\r", 1},
                                           StoredPort{"A", "2", 2}, StoredPort{" ", "\r", 1}));

TEST_F(InstallerDirect, ChannelWithLockoutIsStoredWithItsMark) {
  // 7.05 MHz CW, locked out, in channel 07 (plain form "007").
  radio.receive(std::string("mw0") + "007" + "00007050000" + "3" + "1" + "0000;", Micros(0));
  keys(" 3" + kEnter + "2" + "mems\r" + "2");
  keysLater(" ");
  run();
  const std::string file = readFile("MEMS.MRY");
  ASSERT_EQ(file.size(), 680u);
  EXPECT_EQ(harness::memoryRecordIn(file, 7), "07 . 7.050.00 CW ");
  EXPECT_EQ(machine->serialOpens(), std::vector<int>{2});
}

TEST_F(Installer, TypedAnswersReachTheRecordAndTheSummary) {
  // Port 2, memory file, shell in lower case, colour monitor, white on blue, intensity,
  // keyboard transmit enabled.
  keys(featureKeys("2",
                   "2"
                   "mymems\r"
                   "bash\r"
                   "2"
                   "3"
                   "2"
                   "2") +
       " ");
  run();
  EXPECT_EQ(readFile("VARNMAIN.DEF"), "2MYMEMS  " + std::string(8, ' ') + "BASH    " + "1722");
  EXPECT_TRUE(shown("Select features only"));
  // Features only: nothing read, nothing opened.
  EXPECT_TRUE(machine->serialOpens().empty());
  EXPECT_FALSE(exists("MYMEMS.MRY"));
  const std::string summary = recorder->pageWith("This completes questions");
  for (const char* line :
       {"Com Port       2", "Memory File    MYMEMS", "Shell File     BASH", "Color Monitor  Color",
        "Colors         White on blue", "Highlight      Intensity", "KBD Xmit       Enabled"})
    EXPECT_NE(summary.find(line), std::string::npos) << line << "\n" << summary;
}

TEST_F(Installer, FeaturesAndMemoriesUsesTheNameAndPortJustInstalled) {
  keys(featureKeys(kEnter,
                   "2"
                   "log\r"
                   "\r"
                   "\r"
                   "\r"
                   "\r"
                   "\r") +
       kEnter + kEnter);
  keysLater(" ");
  run();
  EXPECT_EQ(machine->serialOpens(), std::vector<int>{2});
  EXPECT_EQ(readFile("LOG.MRY"), expectedMemoryFile(radio));
}

TEST_F(Installer, SummaryStartsOnAFreshFramedPage) {
  keys(featureKeys(kEnter, std::string(7, '\r'), "3"));
  run();
  const std::string summary = recorder->pageWith("This completes questions");
  std::istringstream lines(summary);
  std::string row1, row2;
  std::getline(lines, row1);
  std::getline(lines, row2);
  EXPECT_EQ(row1, std::string("\xC9").append(78, '\xCD').append("\xBB"));
  EXPECT_EQ(row2.substr(0, 4), "\xBA  T");
  EXPECT_EQ(row2.substr(3, 20), "This completes quest");
}

TEST_F(Installer, RedoAsksTheFeatureQuestionsAgainButNotTheExistingFileQuestion) {
  writeFile("VARNMAIN.DEF", "1OLD                     0711");
  // Delete the old file; first answers; redo; second answers; perform.
  // Features only: title, task, delete the old file, first answers, redo, second answers,
  // perform, the completion key.
  keys(
      " 2"
      "1" +
      std::string("1"
                  "first\r"
                  "\r"
                  "\r"
                  "\r"
                  "\r"
                  "\r") +
      "2" +
      "2"
      "second\r"
      "\r"
      "2"
      "6"
      "\r"
      "\r" +
      kEnter + " ");
  run();
  EXPECT_EQ(readFile("VARNMAIN.DEF"), "2SECOND  " + std::string(16, ' ') + "2711");
  // Had the existing-file question come again, it would have taken the "2" meant for the
  // port and ended the installer with nothing written.
  EXPECT_EQ(readFile("scanmems.def"), kScanDefaults);
  EXPECT_FALSE(exists("FIRST.MRY"));
}

TEST_F(Installer, AbortAtTheSummaryWritesNothingButTheOldFileStaysDeleted) {
  writeFile("VARNMAIN.DEF", "1OLD                     0711");
  writeFile("scanmems.def", "edited");
  keys(" " + kEnter + "1" + std::string(7, '\r') + "3");
  run();
  EXPECT_FALSE(exists("VARNMAIN.DEF"));
  EXPECT_EQ(readFile("scanmems.def"), "edited");
  EXPECT_TRUE(machine->serialOpens().empty());
  EXPECT_EQ(harness::screenText(*machine), std::string(25, '\n'));
}

TEST_F(Installer, KeepingTheExistingFileEndsAtOnceWithTheScreenAsItWas) {
  const std::string old = "2OLD                     1711";
  writeFile("VARNMAIN.DEF", old);
  keys(" " + kEnter + "2");
  run();
  EXPECT_EQ(readFile("VARNMAIN.DEF"), old);
  EXPECT_FALSE(exists("scanmems.def"));
  EXPECT_NE(harness::findRow(*machine, "2. Exit the installation to preserve the file"), 0);
}

TEST_F(Installer, AnEmptyConfigurationFileIsNotAsked) {
  writeFile("VARNMAIN.DEF", "");
  keys(featureKeys("2", std::string(7, '\r')) + " ");
  run();
  EXPECT_FALSE(shown("There is a VARNMAIN.DEF file already on disk."));
  EXPECT_EQ(readFile("VARNMAIN.DEF").size(), 29u);
}

TEST_F(Installer, AbortingEverythingTouchesNoFile) {
  writeFile("VARNMAIN.DEF", "x");
  keys(" 4");
  run();
  EXPECT_EQ(readFile("VARNMAIN.DEF"), "x");
  EXPECT_EQ(fs::directory_entry(root / "VARNMAIN.DEF").file_size(), 1u);
  EXPECT_FALSE(exists("scanmems.def"));
  EXPECT_EQ(harness::screenText(*machine), std::string(25, '\n'));
}

TEST_F(Installer, DecliningToReadGoesStraightToTheEnd) {
  keys(
      " 3"
      "2"
      " ");
  run();
  EXPECT_TRUE(machine->serialOpens().empty());
  EXPECT_TRUE(shown("Your installation of the Varnel is complete."));
}

TEST_F(Installer, SilentRadioTimesOutAtTheStatusCheckAndWritesNoMemories) {
  writeFile("DEFAULT.MRY", "old memories");
  radio.panel("silent on", Micros(0));
  keys(featureKeys(kEnter, std::string(7, '\r')) + kEnter + kEnter);
  keysLater(" ");
  run();
  EXPECT_TRUE(shown("Your TS-940S is not responding to Varnel commands."));
  EXPECT_FALSE(shown("Your installation of the Varnel is complete."));
  EXPECT_EQ(machine->sentCommands(), (std::vector<std::string>{"id;", "ai0;", "if;"}));
  EXPECT_EQ(readFile("DEFAULT.MRY"), "old memories");
  // What was installed earlier in the run stays.
  EXPECT_EQ(readFile("VARNMAIN.DEF").size(), 29u);
  EXPECT_EQ(readFile("scanmems.def"), kScanDefaults);
  // One beep for the title and each of the eleven questions, three for each time-out.
  const auto& b = machine->beeps();
  ASSERT_EQ(b.size(), 12u + 3u + 3u);
  const Micros idTimeOut = b[12], statusTimeOut = b[15];
  EXPECT_EQ(b[14], idTimeOut);
  EXPECT_GE(statusTimeOut - idTimeOut, Micros(5'000'000));
  EXPECT_LT(statusTimeOut - idTimeOut, Micros(5'100'000));
}

TEST_F(Installer, RadioFallingSilentDuringTheReadsStopsAtOnce) {
  writeFile("DEFAULT.MRY", "old memories");
  atWait = [this] {
    if (memoryReads().size() == 6 && !radio.faults().silent)
      radio.panel("silent on", machine->now());
  };
  keys(featureKeys(kEnter, std::string(7, '\r')) + kEnter + kEnter);
  keysLater(" ");
  run();
  EXPECT_TRUE(shown("Your TS-940S is not responding to Varnel commands."));
  EXPECT_EQ(memoryReads().size(), 6u);
  EXPECT_EQ(readFile("DEFAULT.MRY"), "old memories");
  EXPECT_FALSE(machine->serialIsOpen());
}

// A broken memory reply ends the reading as a silent radio does, only at once: the sixth
// read ("mr0105;" on the banked radio) is answered with a letter among its digits.
TEST_F(Installer, AMalformedMemoryReplyStopsAtOnceAndWritesNothing) {
  writeFile("DEFAULT.MRY", "old memories");
  Micros injected{-1};
  int beepsBefore = 0;
  atWait = [this, &injected, &beepsBefore] {
    if (injected >= Micros(0) || memoryReads().size() != 6) return;
    injected = machine->now();
    beepsBefore = beeps();
    radio.panel("cut 0", injected);  // the radio's own reply goes, this one instead
    radio.panel(
        "garbage MR010500007O500003"
        "10000;",
        injected);
  };
  keys(featureKeys(kEnter, std::string(7, '\r')) + kEnter + kEnter);
  keysLater(" ");
  run();
  ASSERT_GE(injected, Micros(0));
  EXPECT_TRUE(shown("Your TS-940S is not responding to Varnel commands."));
  EXPECT_EQ(memoryReads().size(), 6u);
  EXPECT_EQ(readFile("DEFAULT.MRY"), "old memories");
  EXPECT_FALSE(machine->serialIsOpen());
  // Three beeps, as for a time-out, but well before one.
  const auto& b = machine->beeps();
  ASSERT_EQ(static_cast<int>(b.size()), beepsBefore + 3);
  EXPECT_LT(b.back() - injected, Micros(1'000'000));
}

// A radio that hears everything but does not answer "id;".
class NoIdentification : public platform::LinePeer {
 public:
  explicit NoIdentification(sim::Ts940& radio) : radio_(radio) {}
  std::string receive(std::string_view bytes, Micros at) override {
    std::string out;
    for (char c : bytes) {
      command_ += c;
      std::string reply = radio_.receive(std::string_view(&c, 1), at);
      if (c == ';') {
        if (command_ != "id;") out += reply;
        command_.clear();
      }
    }
    return out;
  }
  std::optional<Micros> nextEvent() const override { return radio_.nextEvent(); }
  std::string advance(Micros at) override { return radio_.advance(at); }

 private:
  sim::Ts940& radio_;
  std::string command_;
};

TEST_F(Installer, IdentificationTimeOutOnlyBeepsAndFallsBackToTheBankedForm) {
  NoIdentification quiet(radio);
  machine->setRadio(&quiet);
  keys(" 3" + kEnter + kEnter + " " + kEnter + kEnter);
  keysLater(" ");
  run();
  // The title and five questions, three for the time-out, one for the completion.
  const auto& b = machine->beeps();
  ASSERT_EQ(b.size(), 6u + 3u + 1u);
  EXPECT_GE(b[6], Micros(5'000'000));
  EXPECT_EQ(b[8], b[6]);
  std::vector<std::string> reads = memoryReads();
  ASSERT_EQ(reads.size(), 40u);
  EXPECT_EQ(reads[0], "mr0100;");
  EXPECT_EQ(readFile("DEFAULT.MRY"), expectedMemoryFile(radio));
}

TEST_F(Installer, AMemoryFileThatCannotBeWrittenIsReportedOnScreen) {
  fs::create_directory(root / "DEFAULT.MRY");
  keys(" 3" + kEnter + kEnter + " " + kEnter + kEnter);
  keysLater(" ");
  run();
  EXPECT_TRUE(shown("DEFAULT.MRY could not be written"));
  EXPECT_FALSE(shown("Your installation of the Varnel is complete."));
}

TEST_F(Installer, TitlePageFramesAndBanners) {
  keys(" 4");
  // Look at the title page at its wait for a key.
  std::string title;
  atWait = [&] {
    if (title.empty()) title = harness::screenText(*machine);
  };
  run();
  std::istringstream in(title);
  std::vector<std::string> rows;
  for (std::string line; std::getline(in, line);) rows.push_back(line);
  ASSERT_EQ(rows.size(), 25u);
  EXPECT_EQ(rows[0].substr(32), std::string("\xD5").append(46, '\xCD').append("\xB8"));
  EXPECT_EQ(rows[19].substr(32), std::string("\xD4").append(46, '\xCD').append("\xBE"));
  EXPECT_EQ(rows[20], std::string(80, '\xDB'));
  EXPECT_EQ(rows[1].substr(32, 1), "\xB3");
  EXPECT_EQ(rows[1].substr(33 + 18, 10), "THE VARNEL");
  EXPECT_NE(rows[2].find("Version 2.00"), std::string::npos);
  EXPECT_NE(rows[4].find("Installation Program"), std::string::npos);
  EXPECT_EQ(rows[22].substr(0, 2), "\xBA ");
  EXPECT_EQ(rows[22].substr(2, 76),
            "**************** Press any key to continue installation ********************");
  EXPECT_EQ(rows[23].substr(2, 76),
            std::string(30, '*') + " of the Varnel. " + std::string(30, '*'));
  EXPECT_EQ(rows[24], std::string("\xC8").append(78, '\xCD').append("\xBC"));
}

}  // namespace
