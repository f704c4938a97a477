// The Files command (F6) on the simulated machine: each action's effect on the memory
// files, "VARNMAIN.DEF", the radio's memories and the screen, on both screens.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "harness/key_script.h"
#include "harness/memory_file_record.h"
#include "harness/varnmain_run.h"

namespace {

using harness::Ending;
using harness::VarnmainRun;
using platform::KeyEvent;
using platform::Micros;
namespace keys = platform::keys;
using namespace std::chrono_literals;

// 40 records of 17 bytes: channel nn on MMM.2nn.00 with the mode given.
std::string memoryFile(const std::string& megahertz, const std::string& mode) {
  std::string out;
  for (int n = 0; n < 40; ++n) {
    std::string nn = n < 10 ? "0" : "";
    nn += std::to_string(n);
    out += nn + "  " + megahertz + "." + "2" + nn + ".00" + " " + mode;
  }
  return out;
}

std::string config(const std::string& current, const std::string& reserve) {
  auto field = [](std::string s) { return s + std::string(8 - s.size(), ' '); };
  return std::string("1")
      .append(field(current))
      .append(field(reserve))
      .append(8, ' ')
      .append("1712");
}

// The increment line is drawn with the first status, in the same pass as the frequencies.
constexpr const char* kFirstStatus = "Increment";

struct Files : ::testing::Test {
  VarnmainRun vm;
  harness::KeyScript keyScript{vm};  // owns the machine's waits
  Micros t0{-1};
  std::vector<std::vector<std::string>> shownAtAnswer;  // the screen as each answer went in
  std::function<void()> atStart;                        // run once the first status shows

  void SetUp() override { vm.folder.copyFixture("installed"); }

  // Once the first status is on the operating screen: F9 first when asked, then F6, then
  // the typed answers.
  void start(const std::string& typed, bool filesScreen = false) {
    std::vector<std::pair<Micros, KeyEvent>> timed;
    Micros f6 = 0us;
    if (filesScreen) {
      timed.emplace_back(0us, keys::function(9));
      f6 += 1s;
    }
    timed.emplace_back(f6, keys::function(6));
    Micros at = f6 + 100ms;
    for (const platform::KeyEvent& key : harness::keysOf(typed)) {
      timed.emplace_back(at, key);
      at += 20ms;  // a typist's pace
    }
    keyScript.timedFromShown(kFirstStatus, std::move(timed), [this](Micros shownAt) {
      t0 = shownAt;
      if (atStart) atStart();
    });
  }

  // Once everything before is typed and the text shows, the keys answer it; the screen
  // is kept as it was then.
  void answer(std::string shown, std::string_view keys) {
    keyScript.when(std::move(shown), keys, [this] {
      std::vector<std::string> rows;
      for (int r = 1; r <= 25; ++r) rows.push_back(vm.row(r));
      shownAtAnswer.push_back(std::move(rows));
    });
  }
  bool everyAnswerGiven() const { return keyScript.stepsDone() == keyScript.steps(); }

  void runFor(Micros limit) {
    Ending e = vm.run(limit);
    ASSERT_EQ(e, Ending::Stopped) << vm.stopReason << "\n" << vm.screenDump();
    ASSERT_GE(t0, 0us) << vm.screenDump();
  }

  std::vector<std::string> sentAfterStart() const {
    std::vector<std::string> out;
    for (const platform::WireEntry& e : vm.machine.wire())
      if (e.fromProgram && e.at >= t0) out.push_back(e.bytes);
    return out;
  }
  std::size_t memoryWrites() const {
    std::size_t n = 0;
    for (const std::string& s : sentAfterStart())
      n += (s.size() > 2 && (s[0] == 'M' || s[0] == 'm') && (s[1] == 'W' || s[1] == 'w'));
    return n;
  }
  // The radio's channel n, as hertz.
  std::int64_t radioHz(int n) const {
    return vm.radio.state().memories[static_cast<std::size_t>(n)].hz;
  }
  std::string configText() const { return vm.folder.read("VARNMAIN.DEF"); }
};

TEST_F(Files, OpenLoadsTheFileIntoTheRadioAndRecordsIt) {
  vm.folder.write("OTHER.MRY", memoryFile("21", "AM "));
  start("OOTHER{Enter}Q");
  runFor(40s);
  EXPECT_EQ(configText(), config("OTHER", ""));
  EXPECT_EQ(memoryWrites(), 40u);
  for (int n : {0, 7, 39}) EXPECT_EQ(radioHz(n), 21200000 + 1000 * n) << n;
  EXPECT_EQ(vm.radio.state().memories[5].mode, 5);
  EXPECT_EQ(vm.text(10, 16, 12), " OTHER.MRY  ");
  EXPECT_EQ(vm.text(4, 45, 17), "00  21.200.00 AM ");
}

TEST_F(Files, OpenOfAMissingOrWrongLengthFileChangesNothing) {
  std::string before = configText();
  vm.folder.write("SHORT.MRY", memoryFile("21", "AM ") + "x");
  // Both refusals in one command: the space is the key the first message asks for.
  start("OABC{Enter} OSHORT{Enter}");
  runFor(20s);
  EXPECT_EQ(vm.text(23, 3, 20), "Not found. Press key");
  EXPECT_FALSE(vm.folder.exists("ABC.MRY"));
  EXPECT_EQ(vm.folder.read("SHORT.MRY").size(), 681u);
  EXPECT_EQ(configText(), before);
  EXPECT_EQ(memoryWrites(), 0u);
  EXPECT_EQ(vm.text(10, 16, 12), "DEFAULT.MRY ");
}

TEST_F(Files, SaveAsWritesTheFileAndSendsNothing) {
  start("SSAVED{Enter}Q");
  runFor(20s);
  std::string saved = vm.folder.read("SAVED.MRY");
  ASSERT_EQ(saved.size(), 680u);
  EXPECT_EQ(saved, vm.folder.read("DEFAULT.MRY"));
  EXPECT_EQ(configText(), config("SAVED", ""));
  EXPECT_EQ(memoryWrites(), 0u);
  EXPECT_EQ(vm.text(10, 16, 12), " SAVED.MRY  ");
}

TEST_F(Files, NewAsReadsTheRadioButLeavesTheConfiguration) {
  std::string before = configText();
  start("NNEWF{Enter}Q");
  runFor(30s);
  std::string made = vm.folder.read("NEWF.MRY");
  ASSERT_EQ(made.size(), 680u);
  // The radio's presets: channel 07 holds 14.200.00 USB in the fixture's radio too.
  for (int n = 0; n < 40; ++n) {
    const auto& m = vm.radio.state().memories[static_cast<std::size_t>(n)];
    std::string record = harness::memoryRecordIn(made, n);
    EXPECT_EQ(record.substr(0, 2), std::string(n < 10 ? "0" : "").append(std::to_string(n)));
    if (m.hz == 0) continue;
    std::int64_t hz =
        std::stoll(record.substr(4, 2) + record.substr(7, 3) + record.substr(11, 2)) * 10;
    EXPECT_EQ(hz, m.hz / 10 * 10) << n;
  }
  EXPECT_EQ(configText(), before);
  EXPECT_EQ(vm.text(10, 16, 12), "  NEWF.MRY  ");
}

TEST_F(Files, NewAsStopsAtAFailedReadAndSavesNothing) {
  std::string before = configText();
  atStart = [this] { vm.radio.panel("silent on", vm.machine.now()); };
  start("NNEWF{Enter}");
  answer("The TS-940S does not", "{Enter}");  // restart, in the failure box
  EXPECT_EQ(vm.run(60s), Ending::Restarted) << vm.stopReason << "\n" << vm.screenDump();
  EXPECT_TRUE(everyAnswerGiven());
  std::size_t reads = 0;
  for (const std::string& c : sentAfterStart()) reads += c.rfind("mr", 0) == 0;
  EXPECT_EQ(reads, 1u);
  EXPECT_FALSE(vm.folder.exists("NEWF.MRY"));
  EXPECT_EQ(configText(), before);
}

// A reply that is no memory reply fails the read as silence does, only at once: the
// box, and nothing saved. New As asks the banked radio for channel 00 as "mr0100;" first.
struct NewAsMalformed : Files, ::testing::WithParamInterface<const char*> {};

TEST_P(NewAsMalformed, StopsAndSavesNothing) {
  std::string before = configText();
  Micros injected{-1};
  keyScript.everyWait([this, &injected] {
    std::vector<std::string> sent = vm.machine.sentCommands();
    if (injected >= 0us || sent.empty() || sent.back() != "mr0100;" ||
        !vm.shows("Reading memories"))
      return;
    injected = vm.machine.now();
    vm.radio.panel("cut 0", injected);  // the radio's own reply goes, this one instead
    vm.radio.panel(std::string("garbage ") + GetParam(), injected);
  });
  start("NNEWF{Enter}");
  answer("The TS-940S does not", "{Enter}");  // restart, in the failure box
  EXPECT_EQ(vm.run(60s), Ending::Restarted) << vm.stopReason << "\n" << vm.screenDump();
  ASSERT_GE(injected, 0us);
  EXPECT_TRUE(everyAnswerGiven());
  std::size_t reads = 0;
  for (const std::string& c : sentAfterStart()) reads += c.rfind("mr", 0) == 0;
  EXPECT_EQ(reads, 1u);
  ASSERT_GE(vm.machine.beeps().size(), 3u);
  EXPECT_LT(vm.machine.beeps().back() - injected, 1s);  // not after a time-out
  EXPECT_FALSE(vm.folder.exists("NEWF.MRY"));
  EXPECT_EQ(configText(), before);
}

INSTANTIATE_TEST_SUITE_P(
    Replies, NewAsMalformed,
    ::testing::Values("MR0100000018A0000300000;",    // a letter among the frequency digits
                      "MR010100001840000300000;",    // the next channel's
                      "MR0100000018400003000000",    // no ";" last
                      "MX010000001840000300000;",    // not "MR"
                      "MR010000001840000X00000;"));  // no mode digit

TEST_F(Files, ClearXcvrEmptiesTheRadioAndWritesMarkedChannels) {
  start("CCLR{Enter}Q");
  runFor(60s);
  std::string cleared = vm.folder.read("CLR.MRY");
  ASSERT_EQ(cleared.size(), 680u);
  for (int n = 0; n < 40; ++n) {
    EXPECT_EQ(cleared[files::kMemoryRecordLength * static_cast<std::size_t>(n) + 2], 'f') << n;
    EXPECT_EQ(radioHz(n), 0) << n;
  }
  EXPECT_EQ(configText(), config("CLR", ""));
  EXPECT_EQ(vm.text(4, 45, 17), "00f  0.000.00    ");
  // Half a second after every memory write.
  std::vector<Micros> at;
  for (const platform::WireEntry& e : vm.machine.wire())
    if (e.fromProgram && e.bytes.rfind("mw ", 0) == 0) at.push_back(e.at);
  ASSERT_EQ(at.size(), 40u);
  for (std::size_t i = 1; i < at.size(); ++i)
    EXPECT_EQ(at[i] - at[i - 1], platform::loopPasses(100000));
}

TEST_F(Files, ReserveOfANewNameMakesDefaultsAndShowsThemOnTheFilesScreen) {
  start("RRES{Enter}Q", true);
  runFor(20s);
  std::string made = vm.folder.read("RES.MRY");
  ASSERT_EQ(made.size(), 680u);
  EXPECT_EQ(harness::memoryRecordIn(made, 5), "05  14.250.00 USB");
  EXPECT_EQ(configText(), config("DEFAULT", "RES"));
  EXPECT_EQ(vm.text(2, 71, 8), "RES     ");
  EXPECT_TRUE(vm.shows("05 14.250.00 US")) << vm.screenDump();
}

// The redraw after a Reserve leaves the whole operating screen: the Files menu still
// open in its panel while it waits for a letter, the emblem there after Q.
struct ReserveCase {
  const char* typed;
  bool menuOpen;
};
struct FilesReserve : Files, ::testing::WithParamInterface<ReserveCase> {};

TEST_P(FilesReserve, RedrawsTheOperatingScreenWhole) {
  start(GetParam().typed);
  runFor(20s);
  ASSERT_EQ(vm.folder.read("SPARE.MRY").size(), 680u);
  EXPECT_EQ(configText(), config("DEFAULT", "SPARE"));
  EXPECT_EQ(vm.text(2, 58, 8), "MEMORIES") << vm.screenDump();
  EXPECT_EQ(vm.text(3, 44, 3), "\xC7\xC4\xC4");
  EXPECT_EQ(vm.text(4, 45, 17), "00   1.840.00 CW ");
  std::string record19 = harness::memoryRecordIn(vm.folder.read("DEFAULT.MRY"), 19);
  EXPECT_EQ(vm.text(23, 45, 17), record19.substr(0, 13) + " " + record19.substr(14));
  EXPECT_EQ(vm.text(23, 63, 2), "39");
  // Channel 00 is the radio's: highlighted, its neighbour not.
  EXPECT_NE(vm.cell(4, 45).attr, vm.cell(5, 45).attr);
  EXPECT_EQ(vm.cell(5, 45).attr, vm.cell(6, 45).attr);
  EXPECT_EQ(vm.text(10, 16, 12), "DEFAULT.MRY ");
  EXPECT_EQ(vm.text(10, 29, 5), "Date ");
  if (GetParam().menuOpen) {
    EXPECT_EQ(vm.text(13, 2, 23), "     Memory Files      ");
    EXPECT_EQ(vm.text(14, 3, 21), "List................L");
    EXPECT_EQ(vm.text(21, 3, 18), "Choose (LORXSNCQ):");
    EXPECT_EQ(vm.text(22, 2, 23), std::string(23, ' '));
  } else {
    EXPECT_FALSE(vm.shows("Choose"));
    EXPECT_EQ(vm.text(25, 1, 8), "1)Select");
  }
}

INSTANTIATE_TEST_SUITE_P(AtTheMenuAndAfterQ, FilesReserve,
                         ::testing::Values(ReserveCase{"RSPARE{Enter}", true},
                                           ReserveCase{"RSPARE{Enter}Q", false}));

struct Xchange : Files {
  void SetUp() override {
    Files::SetUp();
    vm.folder.write("VARNMAIN.DEF", config("DEFAULT", "RES"));
    vm.folder.write("RES.MRY", memoryFile("18", "CW "));
  }
};

TEST_F(Xchange, SwapsTheFilesAndLoadsTheReserveIntoTheRadio) {
  start("X");
  runFor(40s);
  EXPECT_EQ(configText(), config("RES", "DEFAULT"));
  EXPECT_EQ(memoryWrites(), 40u);
  EXPECT_EQ(radioHz(3), 18203000);
  EXPECT_EQ(vm.text(4, 45, 17), "00  18.200.00 CW ");
}

TEST_F(Xchange, TwiceBringsEverythingBack) {
  std::string defaultFile = vm.folder.read("DEFAULT.MRY");
  std::string reserveFile = vm.folder.read("RES.MRY");
  start("XXQ");
  runFor(60s);
  EXPECT_EQ(configText(), config("DEFAULT", "RES"));
  EXPECT_EQ(memoryWrites(), 80u);
  EXPECT_EQ(vm.folder.read("DEFAULT.MRY"), defaultFile);
  EXPECT_EQ(vm.folder.read("RES.MRY"), reserveFile);
  EXPECT_EQ(radioHz(3), 7030000);
  EXPECT_EQ(vm.text(4, 45, 17), "00   1.840.00 CW ");
  EXPECT_EQ(vm.text(10, 16, 12), "DEFAULT.MRY ");
}

TEST_F(Files, XchangeWithoutAReserveIsRefused) {
  std::string before = configText();
  start("X");
  runFor(15s);
  EXPECT_EQ(vm.text(23, 3, 21), "No reserve. Press key");
  EXPECT_EQ(configText(), before);
  EXPECT_EQ(memoryWrites(), 0u);
}

TEST_F(Files, NamesThatCannotBeFilesAndFailedWritesChangeNothing) {
  std::string before = configText();
  std::filesystem::create_directory(vm.folder.path() / "BLOCKED.MRY");  // no file can go there
  start("SA*B{Enter} SBLOCKED{Enter}");  // the space answers "Bad name. Press key"
  runFor(20s);
  EXPECT_EQ(vm.text(23, 3, 21), "Disk error. Press key");
  EXPECT_EQ(configText(), before);
  EXPECT_FALSE(vm.folder.exists("A*B.MRY"));
  EXPECT_TRUE(std::filesystem::is_directory(vm.folder.path() / "BLOCKED.MRY"));
  EXPECT_EQ(vm.text(10, 16, 12), "DEFAULT.MRY ");
}

TEST_F(Files, ListShowsPagesAndDeletesTheListing) {
  for (int i = 0; i < 11; ++i)
    vm.folder.write(std::string("F").append(std::to_string(10 + i)).append(".MRY"),
                    memoryFile("21", "AM "));
  start("L");
  answer("F17", " ");
  answer("End of MRY file list", " ");
  runFor(15s);
  ASSERT_EQ(shownAtAnswer.size(), 2u) << vm.screenDump();
  auto at = [](const std::vector<std::string>& rows, int r, int c, std::size_t n) {
    return rows[static_cast<std::size_t>(r - 1)].substr(static_cast<std::size_t>(c - 1), n);
  };
  // Twelve files: nine on the first page, three and the end text on the second.
  const auto& first = shownAtAnswer[0];
  EXPECT_EQ(at(first, 13, 7, 13), "List of Files");
  EXPECT_EQ(at(first, 14, 10, 8), "DEFAULT ");
  EXPECT_EQ(at(first, 22, 10, 8), "F17     ");
  EXPECT_EQ(at(first, 23, 7, 13), "Press any key");
  const auto& second = shownAtAnswer[1];
  EXPECT_EQ(at(second, 14, 10, 8), "F18     ");
  EXPECT_EQ(at(second, 16, 10, 8), "F20     ");
  EXPECT_EQ(at(second, 17, 2, 23), std::string(23, ' '));
  EXPECT_EQ(at(second, 18, 3, 20), "End of MRY file list");
  EXPECT_EQ(at(second, 19, 7, 13), "Press any key");
  // Back at the menu, the listing gone.
  EXPECT_TRUE(vm.shows("Choose (LORXSNCQ):"));
  EXPECT_FALSE(vm.folder.exists("VARNEL1.DAT"));
}

TEST_F(Files, FilesScreenOffersNoListAndUsesRow25) {
  start("LOABC{Enter}", true);
  runFor(20s);
  EXPECT_EQ(vm.row(25), "Not found. Press key" + std::string(60, ' '));
  EXPECT_FALSE(vm.folder.exists("VARNEL1.DAT"));
}

}  // namespace
