// The Scan command (F7) on the simulated machine: what goes out on the wire and when,
// what the pause dialogue does with each answer, what ENTER keeps, and what the editor
// and the lockout toggle leave in the files.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <optional>
#include <set>

#include "files/frequency_forms.h"
#include "files/mode_table.h"
#include "files/scan_record.h"
#include "harness/key_script.h"
#include "harness/memory_file_record.h"
#include "harness/varnmain_run.h"
#include "screen/memory_entries.h"

namespace {

using harness::Ending;
using harness::VarnmainRun;
using platform::KeyEvent;
using platform::Micros;
namespace keys = platform::keys;
using namespace std::chrono_literals;

// A range step: a sixth of a second, then the speed pause of (99 - speed) x 200 + 1 passes.
Micros rangeStep(int speed) {
  return platform::loopPasses(200000 / 6) + platform::loopPasses((99 - speed) * 200 + 1);
}
// A dwell of value d: 0.8 d seconds.
Micros dwellOf(int d) { return platform::loopPasses(160000 * d); }

struct Sent {
  Micros at;
  std::string bytes;
  bool operator==(const Sent&) const = default;
};
std::ostream& operator<<(std::ostream& os, const Sent& s) {
  return os << s.bytes << "@" << s.at.count();
}

// The memory file the radio's own memories make (so that a range starts where the file
// says), with some channels changed: "nn" -> the 17-byte record.
std::string memoryFileOf(const sim::RadioState& radio,
                         const std::map<int, std::string>& changed = {}) {
  std::string out;
  for (int n = 0; n < 40; ++n) {
    std::string nn = n < 10 ? "0" : "";
    nn += std::to_string(n);
    if (auto it = changed.find(n); it != changed.end()) {
      out += nn + " " + it->second;
      continue;
    }
    const sim::MemoryChannel& m = radio.memories[static_cast<std::size_t>(n)];
    std::string hz = std::to_string(m.hz);
    std::string wire = std::string(11 - hz.size(), '0') + hz;
    out += nn + "  " + files::formatFrequencyText(wire, 4) + " " + files::modeNameOf(m.mode);
  }
  return out;
}

// Twelve records, groups 0 to 5 then ranges 0 to 5; unlisted ones locked.
std::string scanFile(std::map<int, std::string> groups, std::map<int, std::string> ranges) {
  std::string out;
  for (int n = 0; n < 6; ++n) out += groups.count(n) ? groups[n] : "L000001";
  for (int n = 0; n < 6; ++n) out += ranges.count(n) ? ranges[n] : "L000001";
  return out;
}

// An operator who opens the Scan menu once the operating screen has settled, gives the
// answer, and presses keys at times counted from the first command the scan sends. When
// the menu comes back after the scan, the screen is kept and Q ends it.
struct ScanRun {
  explicit ScanRun(sim::Identity identity = sim::Identity::id003) : vm(identity), keyScript(vm) {
    vm.folder.copyFixture("installed");
    vm.folder.write("DEFAULT.MRY", memoryFileOf(vm.radio.state()));
    keyScript.everyWait([this] { runWatches(); });
  }

  void memories(const std::map<int, std::string>& changed) {
    vm.folder.write("DEFAULT.MRY", memoryFileOf(vm.radio.state(), changed));
  }
  void scans(const std::string& bytes) { vm.folder.write("scanmems.def", bytes); }

  // The menu answer (and further typing right after it), and the timed keys.
  void script(std::string_view typed, std::vector<std::pair<Micros, KeyEvent>> timed = {}) {
    keyScript.idleThen("{F7}")
        .when("Choose (GRBMATQ):", typed)
        .timedFromFirstCommand(std::move(timed),
                               [this](std::size_t first) {
                                 firstIndex_ = first;
                                 t0 = vm.machine.wire()[first].at;
                               })
        .when("Choose (GRBMATQ):", "Q", [this] { keepMenuBack(); });
  }

  void run(Micros limit = 120s) {
    Ending e = vm.run(limit);
    ASSERT_EQ(e, Ending::Stopped) << vm.stopReason << "\n" << vm.screenDump();
    ASSERT_TRUE(after.has_value()) << "the menu never came back (step " << keyScript.stepsDone() + 1
                                   << " of " << keyScript.steps() << ")\n"
                                   << vm.screenDump();
  }

  // What the program sent from t0 until the menu came back, times from t0.
  std::vector<Sent> sent() const {
    std::vector<Sent> out;
    const auto& wire = vm.machine.wire();
    for (std::size_t i = firstIndex_; i < menuBackIndex_; ++i)
      if (wire[i].fromProgram) out.push_back({wire[i].at - t0, wire[i].bytes});
    return out;
  }
  std::vector<std::string> sentBytes() const {
    std::vector<std::string> out;
    for (const Sent& s : sent()) out.push_back(s.bytes);
    return out;
  }

  // A cell of the screen as it was when the menu came back.
  std::string afterText(int r, int c, int length) const {
    return (*after)[static_cast<std::size_t>(r - 1)].substr(static_cast<std::size_t>(c - 1),
                                                            static_cast<std::size_t>(length));
  }

  VarnmainRun vm;
  harness::KeyScript keyScript;  // everyWait here, as it owns the machine's waits
  Micros t0{-1};
  std::optional<std::vector<std::string>> after;
  std::optional<std::vector<platform::Cell>> afterCells;  // the memory table's cells, by channel
  std::vector<std::pair<Micros, std::function<void()>>> watches;  // run once at t0 + time

 private:
  void runWatches() {
    if (t0 < 0us || after) return;
    for (auto& [dt, fn] : watches)
      if (fn && vm.machine.now() >= t0 + dt) std::exchange(fn, nullptr)();
  }

  void keepMenuBack() {
    menuBackIndex_ = vm.machine.wire().size();
    std::vector<std::string> rows;
    for (int r = 1; r <= 25; ++r) rows.push_back(vm.row(r));
    after = rows;
    std::vector<platform::Cell> cells;
    for (int n = 0; n < 40; ++n) {
      screen::Position p =
          screen::memoryEntryPlace(screen::DisplayMode::Operating, screen::Side::Current, n);
      cells.push_back(vm.cell(p.row, p.column + 3));
    }
    afterCells = cells;
  }

  std::size_t firstIndex_ = 0;
  std::size_t menuBackIndex_ = 0;  // what Q sends when the menu is back is not the scan's
};

const std::string kPausedHint =
    "Press [ESC] to abort, [ENTER] to exit with changes, any other to continue";
const std::string kDashes(23, '\xC4');

std::string mc(const std::string& field) { return "mc" + field + ";"; }
std::string fa(long hz) {
  std::string digits = std::to_string(hz);
  return "fa" + std::string(11 - digits.size(), '0') + digits + ";";
}

// --- groups ---

struct GroupCase {
  const char* what;
  sim::Identity identity;
  const char* group;                   // the record of group 2, the only one unlocked
  std::map<int, std::string> changed;  // memory records changed in the file
  std::vector<std::string> selected;   // the "mc" commands of one pass
};

TEST(ScanGroups, SelectTheirChannelsInOrderAndSkipLockouts) {
  const GroupCase cases[] = {
      {"up, channel 12 locked out",
       sim::Identity::id003,
       "U101501",
       {{12, ".14.230.00 USB"}},
       {mc("200"), mc("201"), mc("203"), mc("204"), mc("205")}},
      {"down, plain form",
       sim::Identity::id004,
       "U151001",
       {},
       {mc("015"), mc("014"), mc("013"), mc("012"), mc("011"), mc("010")}},
      {"one channel", sim::Identity::id003, "U070701", {}, {mc("107")}},
  };
  for (const GroupCase& c : cases) {
    SCOPED_TRACE(c.what);
    ScanRun s(c.identity);
    s.memories(c.changed);
    s.scans(scanFile({{2, c.group}}, {}));
    // A pass of 0.8 s a channel, the next pass begun; then Esc, Esc.
    Micros pass = dwellOf(1) * static_cast<long>(c.selected.size());
    s.script("G", {{pass + 400ms, keys::esc}, {pass + 600ms, keys::esc}});
    s.run();

    std::vector<Sent> expected;
    for (int passNo = 0; passNo < 2; ++passNo) {
      Micros at = pass * passNo;
      expected.push_back({at, "fn2;"});
      for (std::size_t i = 0; i < c.selected.size(); ++i) {
        if (passNo == 1 && i == 1) break;
        expected.push_back({at + dwellOf(1) * static_cast<long>(i), c.selected[i]});
      }
    }
    EXPECT_EQ(s.sent(), expected);
  }
}

TEST(ScanGroups, EscThenAnotherKeyGoesOnAfterTheRestOfTheDwell) {
  ScanRun s;
  s.scans(scanFile({{1, "U101203"}}, {}));
  std::vector<std::string> paused, resumed;
  s.watches = {{3500ms,
                [&] {
                  for (int r : {21, 25}) paused.push_back(s.vm.row(r));
                }},
               {5000ms, [&] {
                  for (int r : {21, 22, 23, 25}) resumed.push_back(s.vm.row(r));
                }}};
  // Esc 0.6 s into the 2.4 s on channel 11; the dialogue takes 1.5 s; 1.8 s remain.
  s.script("G", {{3000ms, keys::esc},
                 {4500ms, keys::character('x')},
                 {6500ms, keys::esc},
                 {7000ms, keys::esc}});
  s.run();

  std::vector<Sent> expected = {
      {0us, "fn2;"}, {0us, mc("200")}, {2400ms, mc("201")}, {6300ms, mc("202")}};
  EXPECT_EQ(s.sent(), expected);
  ASSERT_EQ(paused.size(), 2u);
  EXPECT_EQ(paused[0].substr(4, 17), "[Scanning paused]");
  EXPECT_EQ(paused[1], kPausedHint + std::string(80 - kPausedHint.size(), ' '));
  ASSERT_EQ(resumed.size(), 4u);
  EXPECT_EQ(resumed[0].substr(1, 23), kDashes);
  EXPECT_EQ(resumed[1].substr(7, 11), "Memory: 11 ");
  EXPECT_EQ(resumed[2].substr(7, 13), "14.195.00 USB");
  EXPECT_EQ(resumed[3], std::string(80, ' ')) << "the scan hint does not come back";
}

TEST(ScanGroups, EscThenEnterKeepsTheChannelReached) {
  ScanRun s;
  s.scans(scanFile({{1, "U101203"}}, {}));
  std::string before = s.vm.folder.read("DEFAULT.MRY");
  s.script("G", {{3000ms, keys::esc}, {3500ms, keys::enter}});
  s.run();

  std::vector<Sent> expected = {{0us, "fn2;"}, {0us, mc("200")}, {2400ms, mc("201")}};
  EXPECT_EQ(s.sent(), expected);
  // The highlight has moved from channel 00 to 11; the VFO A row (split off) shows the channel.
  const auto& cells = *s.afterCells;
  EXPECT_NE(cells[11].attr, cells[10].attr);
  EXPECT_EQ(cells[0].attr, cells[10].attr);
  EXPECT_EQ(s.afterText(4, 23, 2), "TR");
  EXPECT_EQ(s.afterText(4, 26, 16), "14.195.00 USB 11");
  EXPECT_EQ(s.vm.folder.read("DEFAULT.MRY"), before);
  EXPECT_EQ(s.vm.radio.state().source, sim::kMemory);
  EXPECT_EQ(s.vm.radio.state().channel, 11);
}

TEST(ScanGroups, EscThenEscLeavesScreenAndFilesAlone) {
  ScanRun s;
  s.scans(scanFile({{1, "U101203"}}, {}));
  std::string before = s.vm.folder.read("DEFAULT.MRY");
  s.script("G", {{3000ms, keys::esc}, {3500ms, keys::esc}});
  s.run();

  EXPECT_EQ(s.sentBytes(), (std::vector<std::string>{"fn2;", mc("200"), mc("201")}));
  const auto& cells = *s.afterCells;
  EXPECT_NE(cells[0].attr, cells[10].attr) << "channel 00 keeps the highlight";
  EXPECT_EQ(cells[11].attr, cells[10].attr);
  EXPECT_EQ(s.afterText(4, 26, 16), " 7.050.00 LSB VB") << "the row as it was";
  EXPECT_EQ(s.vm.folder.read("DEFAULT.MRY"), before);
}

// A network client's frequency set ends a scan as Esc, Esc does, then runs.
TEST(ScanGroups, AClientsFrequencySetEndsTheScanAsItsAbortDoesThenRuns) {
  ScanRun s;
  s.scans(scanFile({{1, "U101203"}}, {}));
  std::string before = s.vm.folder.read("DEFAULT.MRY");
  int client = -1;
  s.watches.push_back({1200ms, [&] {
                         client = s.vm.machine.connectClientAt(s.vm.machine.now());
                         s.vm.machine.clientSendAt(client, s.vm.machine.now(), "F VFOA 7100000\n");
                       }});
  s.script("G", {});
  s.run();
  ASSERT_GE(client, 0);
  EXPECT_EQ(s.vm.machine.clientText(client), "RPRT 0\n");
  // Ended at once (Esc, Esc would have waited for the next channel), then the set.
  EXPECT_EQ(s.sentBytes(), (std::vector<std::string>{"fn2;", mc("200"), "ai0;", "fA00007100000;"}));
  EXPECT_EQ(s.vm.radio.state().vfoHz[0], 7'100'000);
  EXPECT_EQ(s.vm.folder.read("DEFAULT.MRY"), before);
}

// A dwell that reads as no time: only the line paces the scan. The scanning line and the
// progress stay on the screen, the clock goes on, and Esc, pressed while a command waits
// for room on the line, still pauses the scan.
struct NoDwellCase {
  const char* what;
  std::string scans;
  std::set<std::string> shown;  // the progress lines seen during the scan
};

std::string times(int n, const std::string& record) {
  std::string out;
  for (int i = 0; i < n; ++i) out += record;
  return out;
}

TEST(ScanGroups, ADwellOfNoTimeShowsItsProgressAndPausesOnEsc) {
  const NoDwellCase cases[] = {
      {"one channel, dwell 00",
       "U000000" + times(5, "L000503") + times(6, "L080910"),
       {"Memory: 00 "}},
      {"three channels, dwell blank",
       scanFile({{0, "U0002  "}}, {}),
       {"Memory: 00 ", "Memory: 01 ", "Memory: 02 "}},
  };
  const std::string hint = "Press [ESC] to pause scanning . . .";
  for (const NoDwellCase& c : cases) {
    SCOPED_TRACE(c.what);
    ScanRun s;
    s.scans(c.scans);
    std::string row25, clockEarly, clockLate;
    std::set<std::string> shown;
    std::size_t waitsDuringScan = 0;
    std::optional<Micros> pausedAt;
    s.keyScript.everyWait([&] {
      if (s.t0 < 0us || s.after) return;
      if (!pausedAt && s.vm.row(25).substr(0, kPausedHint.size()) == kPausedHint)
        pausedAt = s.vm.machine.now() - s.t0;
      if (s.vm.machine.now() >= s.t0 + 3s) return;
      ++waitsDuringScan;
      shown.insert(s.vm.text(22, 8, 11));
    });
    s.watches = {{500ms,
                  [&] {
                    row25 = s.vm.row(25);
                    clockEarly = s.vm.text(10, 7, 8);
                  }},
                 {2500ms, [&] { clockLate = s.vm.text(10, 7, 8); }}};
    s.script("G", {{3s, keys::esc}, {3500ms, keys::esc}});
    s.run();

    EXPECT_EQ(row25, hint + std::string(80 - hint.size(), ' '));
    EXPECT_NE(clockEarly, clockLate) << "the clock stood still";
    EXPECT_GT(waitsDuringScan, 100u) << "the scan ran without waiting";
    EXPECT_EQ(shown, c.shown);
    // The pause dialogue opens within a command's time on the line.
    EXPECT_TRUE(pausedAt && *pausedAt >= 3s && *pausedAt <= 3050ms)
        << (pausedAt ? pausedAt->count() : -1);
    // Nothing but channel selections went out after the first "fn2;", every one of them
    // whole, and the last of them before the pause.
    std::vector<Sent> sent = s.sent();
    ASSERT_GT(sent.size(), 100u);
    for (const Sent& e : sent) {
      if (e.bytes == "fn2;") continue;
      ASSERT_TRUE(e.bytes == mc("100") || e.bytes == mc("101") || e.bytes == mc("102")) << e;
      EXPECT_LT(e.at, 3100ms) << e;
    }
  }
}

// --- ranges ---

// Channel 12 is 14.230.00 USB in the radio and the file; the file has 13 five steps above
// it and 11 five steps below.
const std::map<int, std::string> kRangeEnds = {{13, " 14.230.05 USB"}, {11, " 14.229.95 USB"}};

TEST(ScanRanges, StepFromBeginToEndAndPutTheRadioBack) {
  ScanRun s;
  s.memories(kRangeEnds);
  s.scans(scanFile({}, {{3, "U121350"}}));
  std::string before = s.vm.folder.read("DEFAULT.MRY");
  Micros step = rangeStep(50);
  std::string clockEarly, clockLate;
  s.watches = {{500ms, [&] { clockEarly = s.vm.text(10, 7, 8); }},
               {3500ms, [&] { clockLate = s.vm.text(10, 7, 8); }}};
  // The second pass is under way when Esc comes, then Esc again: nothing is kept.
  s.script("R", {{5s, keys::esc}, {5500ms, keys::esc}});
  s.run();

  std::vector<Sent> sent = s.sent();
  ASSERT_GE(sent.size(), 11u);
  std::vector<std::string> bytes = s.sentBytes();
  std::vector<std::string> pass(bytes.begin(), bytes.begin() + 11);
  EXPECT_EQ(pass, (std::vector<std::string>{"mr0202;", "fn0;", "md2;", fa(14230010), fa(14230020),
                                            fa(14230030), fa(14230040), fa(14230050), fa(14230050),
                                            "md2;", "fn2;"}));
  // One step every sixth of a second plus the speed pause; the radio is put back at once.
  for (int i = 0; i < 5; ++i) EXPECT_EQ(sent[3 + i].at - sent[1].at, step * i) << i;
  for (int i = 8; i < 11; ++i) EXPECT_EQ(sent[i].at - sent[1].at, step * 5) << i;
  // The progress lines and the clock, which keeps going during the scan.
  EXPECT_NE(clockEarly, clockLate);
  EXPECT_EQ(s.vm.folder.read("DEFAULT.MRY"), before);
  EXPECT_EQ(s.vm.radio.state().source, sim::kMemory);
  EXPECT_EQ(s.vm.radio.state().memories[12].hz, 14230000);
}

// The begin channel's frequency and mode go back to the radio from its memory reply: a
// broken reply fails the read at once, and nothing of it is sent.
TEST(ScanRanges, ABrokenBeginChannelReplyEndsInTheFailureBox) {
  VarnmainRun vm;
  vm.folder.copyFixture("installed");
  vm.folder.write("DEFAULT.MRY", memoryFileOf(vm.radio.state(), kRangeEnds));
  vm.folder.write("scanmems.def", scanFile({}, {{3, "U121350"}}));
  Micros injected{-1}, box{-1};
  std::size_t readAt = 0;
  harness::KeyScript script(vm);
  script.everyWait([&] {
    const std::vector<std::string> sent = vm.machine.sentCommands();
    if (injected >= 0us || sent.empty() || sent.back() != "mr0202;") return;
    injected = vm.machine.now();
    readAt = sent.size();
    vm.radio.panel("cut 0", injected);  // the radio's own reply goes, this one instead
    vm.radio.panel("garbage MR02020001423A000200000;", injected);
  });
  // Any key in the box; the range given up, the pass has nothing left (a key for that);
  // Q at the menu, and the restart comes as the command ends. No timer runs after the
  // box, so the keys go in together.
  script.idleThen("{F7}").when("Choose (GRBMATQ):", "R").when("or ESC for DOS exit.", " xQ", [&] {
    box = vm.machine.now();
  });
  EXPECT_EQ(vm.run(60s), Ending::Restarted) << vm.stopReason << vm.screenDump();
  ASSERT_GE(injected, 0us);
  ASSERT_GE(box, 0us);
  EXPECT_LT(box - injected, 1s);  // not after a time-out
  const std::vector<std::string> sent = vm.machine.sentCommands();
  for (std::size_t i = readAt; i < sent.size(); ++i)
    EXPECT_TRUE(sent[i].rfind("fa", 0) != 0 && sent[i].rfind("md", 0) != 0) << sent[i];
}

// Once a range ends, VFO A gets the text kept for it: on VFO A the range's last step ("fa",
// lower case), so that the VFO stays where the range left it; on VFO B or a memory
// channel VFO A's own frequency reply as the radio sent it ("FA").
TEST(ScanRanges, PutVfoABackWithTheTextKeptForIt) {
  struct Case {
    const char* what;
    std::vector<std::string> panel;
    std::string vfoA;  // empty: the last step again
  };
  const Case cases[] = {
      {"on VFO A", {}, ""},
      {"on VFO B", {"source b"}, "FA00014250000;"},
      {"on a memory channel", {"channel 5", "source m"}, "FA00014250000;"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    VarnmainRun vm;
    vm.folder.copyFixture("installed");
    vm.folder.write("DEFAULT.MRY", memoryFileOf(vm.radio.state(), kRangeEnds));
    vm.folder.write("scanmems.def", scanFile({}, {{3, "U121350"}}));
    for (const std::string& line : c.panel) ASSERT_EQ(vm.radio.panel(line, 0us), "");
    harness::KeyScript script(vm);
    script.idleThen("{F7}")
        .when("Choose (GRBMATQ):", "R")
        .when("Scan range [12] to [13]", "{Esc}")
        .when(kPausedHint, "{Esc}")
        .when("7)Quit", "Q")
        .then("10)Quit", {});
    ASSERT_TRUE(script.runToEnd(60s));

    const std::vector<std::string> sent = vm.machine.sentCommands();
    auto read = std::find(sent.begin(), sent.end(), "mr0202;");
    ASSERT_NE(read, sent.end());
    auto back = std::find(read, sent.end(), "fn2;");
    ASSERT_GE(back - read, 6);
    const std::string& lastStep = *(back - 3);
    EXPECT_TRUE(lastStep.starts_with("fa000142300")) << lastStep;
    EXPECT_EQ(*(back - 2), c.vfoA.empty() ? lastStep : c.vfoA);
    EXPECT_TRUE((back - 1)->starts_with("md")) << *(back - 1);
  }
}

TEST(ScanRanges, EscThenEnterKeepsTheFrequencyInTheCurrentChannel) {
  ScanRun s;
  s.memories(kRangeEnds);
  s.scans(scanFile({}, {{0, "U121150"}}));  // downwards
  std::string progress;
  Micros step = rangeStep(50);
  // Esc, pressed during the third frequency step, waits for its end, when the keyboard is read.
  s.watches = {{2 * step + 250ms, [&] { progress = s.vm.row(22) + s.vm.row(23); }}};
  s.script("R", {{2 * step + 200ms, keys::esc}, {2 * step + 600ms, keys::enter}});
  s.run();

  EXPECT_EQ(s.sentBytes(),
            (std::vector<std::string>{"mr0202;", "fn0;", "md2;", fa(14229990), fa(14229980),
                                      fa(14229970), fa(14229970), "md2;", "fn2;"}));
  EXPECT_EQ(progress.substr(1, 23), "Scan range [12] to [11]");
  EXPECT_EQ(progress.substr(80 + 7, 13), "14.229.97 USB");
  // Channel 00, the radio's current channel, now holds the frequency reached.
  EXPECT_EQ(s.afterText(2, 26, 9), "14.229.97");
  screen::Position p =
      screen::memoryEntryPlace(screen::DisplayMode::Operating, screen::Side::Current, 0);
  EXPECT_EQ(s.afterText(p.row, p.column, 17), "00  14.229.97 LSB");
  EXPECT_EQ(harness::memoryRecordIn(s.vm.folder.read("DEFAULT.MRY"), 0), "00  14.229.97 LSB");
  EXPECT_EQ(s.vm.radio.state().memories[0].hz, 1840000) << "the radio's memory is not written";
  EXPECT_EQ(s.vm.radio.state().vfoHz[0], 14229970);
}

// Where the scan stood when Esc paused it, said to an operator who cannot see the panel.
TEST(ScanAnnouncements, APauseNamesTheChannelOrTheFrequency) {
  auto pauseLine = [](const platform::SimulatedMachine& m) {
    for (const auto& a : m.announcements())
      if (a.line.starts_with("Scanning paused")) return a.line.substr(0, a.line.find(". "));
    return std::string("none");
  };
  ScanRun group;
  group.vm.machine.setEnvironment("VARNEL_ANNOUNCE", "speak");
  group.scans(scanFile({{1, "U101203"}}, {}));
  group.script("G", {{3000ms, keys::esc}, {3500ms, keys::esc}});
  group.run();
  EXPECT_EQ(pauseLine(group.vm.machine), "Scanning paused on channel 11");

  ScanRun range;
  range.vm.machine.setEnvironment("VARNEL_ANNOUNCE", "speak");
  range.memories(kRangeEnds);
  range.scans(scanFile({}, {{0, "U121150"}}));
  Micros step = rangeStep(50);
  range.script("R", {{2 * step + 200ms, keys::esc}, {2 * step + 600ms, keys::esc}});
  range.run();
  EXPECT_EQ(pauseLine(range.vm.machine), "Scanning paused at 14.22997 MHz");
}

// A listener hears the running table once, each channel the scan stands on, the range it
// sweeps with its frequency thinned as a dial's, and where the scan ended.
TEST(ScanAnnouncements, TheTableEachStepAndTheEndAreSaid) {
  auto saidLines = [](const platform::SimulatedMachine& m) {
    std::vector<std::string> lines;
    for (const auto& a : m.announcements()) lines.push_back(a.line);
    return lines;
  };
  auto count = [](const std::vector<std::string>& lines, std::string_view prefix) {
    return std::count_if(lines.begin(), lines.end(),
                         [&](const std::string& l) { return l.starts_with(prefix); });
  };
  auto firstAt = [](const std::vector<std::string>& lines, std::string_view prefix) {
    return std::find_if(lines.begin(), lines.end(),
                        [&](const std::string& l) { return l.starts_with(prefix); }) -
           lines.begin();
  };

  ScanRun group;
  group.vm.machine.setEnvironment("VARNEL_ANNOUNCE", "speak");
  group.scans(scanFile({{1, "U101203"}}, {}));
  group.script("G", {{3000ms, keys::esc}, {3500ms, keys::enter}});
  group.run();
  std::vector<std::string> heard = saidLines(group.vm.machine);
  ::testing::Message all;
  for (const std::string& l : heard) all << l << "\n";
  EXPECT_EQ(count(heard, "Scan Groups. Grp, Begin, End, Dly"), 1) << all;
  EXPECT_EQ(count(heard, "Grp 1U, Begin 10, End 12, Dly 03"), 1) << all;
  EXPECT_EQ(count(heard, "Memory 10, "), 1) << all;
  EXPECT_EQ(count(heard, "Memory 11, "), 1) << all;
  EXPECT_EQ(count(heard, "Memory 12, "), 0) << all;
  EXPECT_LT(firstAt(heard, "Memory 10, "), firstAt(heard, "Memory 11, ")) << all;
  EXPECT_LT(firstAt(heard, "Memory 11, "), firstAt(heard, "Scanning paused on channel 11")) << all;
  std::size_t end = static_cast<std::size_t>(firstAt(heard, "Scan ended on channel 11, "));
  ASSERT_LT(end, heard.size()) << all;
  EXPECT_GT(end, static_cast<std::size_t>(firstAt(heard, "Scanning paused"))) << all;
  EXPECT_NE(heard[end].find("MHz"), std::string::npos) << all;

  ScanRun range;
  range.vm.machine.setEnvironment("VARNEL_ANNOUNCE", "speak");
  range.memories(kRangeEnds);
  range.scans(scanFile({}, {{0, "U121150"}}));
  Micros step = rangeStep(50);
  range.script("R", {{2 * step + 200ms, keys::esc}, {2 * step + 600ms, keys::enter}});
  range.run();
  heard = saidLines(range.vm.machine);
  ::testing::Message allRange;
  for (const std::string& l : heard) allRange << l << "\n";
  EXPECT_EQ(count(heard, "Scan Ranges. Rng, Begin, End, Spd"), 1) << allRange;
  EXPECT_EQ(count(heard, "Scan range, channel 12 to channel 11"), 1) << allRange;
  // Three steps: the first at once, the others held back, and the pause names the last.
  EXPECT_EQ(count(heard, "14.22999 MHz USB"), 1) << allRange;
  EXPECT_EQ(count(heard, "14.22998 MHz USB"), 0) << allRange;
  EXPECT_EQ(count(heard, "14.22997 MHz USB"), 0) << allRange;
  EXPECT_EQ(count(heard, "Scanning paused at 14.22997 MHz"), 1) << allRange;
  EXPECT_EQ(count(heard, "Scan ended at 14.22997 MHz, kept in channel 00"), 1) << allRange;
}

TEST(ScanBoth, InterleavesGroupsAndRangesEntryByEntry) {
  ScanRun s;
  s.memories(kRangeEnds);
  s.scans(scanFile({{0, "U101001"}, {1, "U151401"}, {2, "L202101"}},
                   {{0, "U121399"}, {1, "U121199"}, {3, "L000199"}}));
  // Pass two begins with group 0 again: stop it there.
  Micros firstPass = 3 * dwellOf(1) + 10 * rangeStep(99) + 400ms;
  s.script("B", {{firstPass + 400ms, keys::esc}, {firstPass + 600ms, keys::esc}});
  s.run();

  std::vector<std::string> expected = {"fn2;", mc("200"), "mr0202;", "fn0;", "md2;"};
  for (long hz = 14230010; hz <= 14230050; hz += 10) expected.push_back(fa(hz));
  for (const char* c :
       {"fa00014230050;", "md2;", "fn2;", "fn2;", "mc205;", "mc204;", "mr0202;", "fn0;", "md2;"})
    expected.push_back(c);
  for (long hz = 14229990; hz >= 14229950; hz -= 10) expected.push_back(fa(hz));
  for (const char* c : {"fa00014229950;", "md2;", "fn2;", "fn2;", "mc200;"}) expected.push_back(c);
  EXPECT_EQ(s.sentBytes(), expected);
}

TEST(ScanBoth, EscDuringARangeAfterAGroupsDwellPausesAtTheStepsEnd) {
  ScanRun s;
  s.memories(kRangeEnds);
  s.scans(scanFile({{0, "U101001"}}, {{0, "U121150"}}));
  // Esc after the group's dwell, during the range's third step; then Esc again.
  Micros esc = dwellOf(1) + 100ms + 2 * rangeStep(50) + 100ms;
  std::optional<Micros> pausedAt;
  s.keyScript.everyWait([&] {
    if (!pausedAt && s.t0 >= 0us && s.vm.row(25).substr(0, kPausedHint.size()) == kPausedHint)
      pausedAt = s.vm.machine.now() - s.t0;
  });
  s.script("B", {{esc, keys::esc}, {esc + 400ms, keys::esc}});
  s.run();

  EXPECT_EQ(s.sentBytes(),
            (std::vector<std::string>{"fn2;", mc("200"), "mr0202;", "fn0;", "md2;", fa(14229990),
                                      fa(14229980), fa(14229970), fa(14229970), "md2;", "fn2;"}));
  ASSERT_TRUE(pausedAt);
  EXPECT_LT(*pausedAt, esc + rangeStep(50));
}

// --- what cannot be scanned ---

struct NothingCase {
  const char* what;
  std::string scans;
  std::map<int, std::string> changed;
  std::vector<std::string> sent;  // by the scan, before it gives up
};

TEST(ScanNothing, APassWithNoWayToStopEndsTheScanWithAMessage) {
  const NothingCase cases[] = {
      {"all locked", scanFile({}, {}), {}, {}},
      {"every channel locked out",
       scanFile({{0, "U101101"}}, {}),
       {{10, ". 1.000.00 AM "}, {11, ". 2.000.00 AM "}},
       {"fn2;"}},
      {"equal limits",
       scanFile({}, {{0, "U121299"}}),
       {},
       {"mr0202;", "fn0;", "md2;", "FA00014250000;", "md2;", "fn2;"}},
      {"a channel above 39", scanFile({{0, "U104501"}}, {{0, "U401299"}}), {}, {}},
  };
  for (const NothingCase& c : cases) {
    SCOPED_TRACE(c.what);
    VarnmainRun vm;
    vm.folder.copyFixture("installed");
    vm.folder.write("DEFAULT.MRY", memoryFileOf(vm.radio.state(), c.changed));
    vm.folder.write("scanmems.def", c.scans);
    std::string row25;
    harness::KeyScript script(vm);
    script.idleThen("{F7}")
        .when("Choose (GRBMATQ):", "B")
        .when("Nothing to scan.", "x", [&] { row25 = vm.row(25); })
        .when("7)Quit", "Q")
        .then("10)Quit", {});
    ASSERT_EQ(vm.run(60s), Ending::Stopped) << vm.screenDump();
    ASSERT_EQ(script.stepsDone(), script.steps()) << vm.screenDump();
    EXPECT_EQ(row25.substr(0, 44), "Nothing to scan.  Press any key to continue.");
    EXPECT_EQ(harness::commandWire(vm.machine.sentCommands()), c.sent);
  }
}

// --- the editor and the lockout toggle ---

TEST(ScanEditor, RefusesChannelsAbove39AndWritesTheTableOnLeaving) {
  VarnmainRun vm;
  vm.folder.copyFixture("installed");
  files::ScanRecords records = files::defaultScanRecords();
  vm.folder.write("scanmems.def", files::scanFileBytes(records));
  std::string refused, title, frame;
  harness::KeyScript script(vm);
  script.idleThen("{F7}")
      .when("Choose (GRBMATQ):", "M")
      .when("Group #:", "1", [&] { title = vm.text(13, 8, 11); })
      .when("L)ck,B)gn,E)nd,D)ly:", "B")
      .when("Bgn 1:", "45")
      .when("Out of Range", "x", [&] { refused = vm.text(24, 5, 12) + "|" + vm.text(25, 5, 13); })
      .when("Bgn 1:", "12", [&] { frame = vm.row(24).substr(0, 25); })
      .when("Group #:", "1L")
      .when("Group #:", "1D7{Enter}")
      .when("Group #:", "Q",
            [&] {
              EXPECT_EQ(vm.text(16, 3, 17), "1L   12     15   ") << "the table shows the edits";
              EXPECT_EQ(vm.folder.read("scanmems.def"), files::scanFileBytes(records))
                  << "not written while editing";
            })
      .when("7)Quit", "Q")
      .then("10)Quit", {});
  ASSERT_EQ(vm.run(60s), Ending::Stopped) << vm.screenDump();
  ASSERT_EQ(script.stepsDone(), script.steps()) << vm.screenDump();

  EXPECT_EQ(title, "Edit Groups");
  EXPECT_EQ(refused, "Out of Range|Press any key");
  EXPECT_EQ(frame, std::string("\xC8").append(23, '\xCD').append("\xBC"))
      << "the frame is whole again";
  records[1] = files::parseScanRecord("L121507");
  EXPECT_EQ(vm.folder.read("scanmems.def"), files::scanFileBytes(records));
}

TEST(ScanEditor, LookingWithoutChangingWritesNothing) {
  VarnmainRun vm;
  vm.folder.copyFixture("installed");
  // One byte short: any write would make it whole.
  std::string shortFile = files::scanFileBytes(files::defaultScanRecords()).substr(0, 83);
  vm.folder.write("scanmems.def", shortFile);
  harness::KeyScript script(vm);
  script.idleThen("{F7}")
      .when("Choose (GRBMATQ):", "A")
      .when("Range #:", "2", [&] { EXPECT_EQ(vm.text(13, 8, 11), "Edit Ranges"); })
      .when("L)ck,B)gn,E)nd,S)pd:", "Q")
      .when("Range #:", "{Enter}")
      .when("7)Quit", "Q")
      .then("10)Quit", {});
  ASSERT_EQ(vm.run(60s), Ending::Stopped) << vm.screenDump();
  ASSERT_EQ(script.stepsDone(), script.steps()) << vm.screenDump();
  EXPECT_EQ(vm.folder.read("scanmems.def"), shortFile);
}

TEST(ScanToggle, MarksAChannelAndTogglingTwiceLeavesItsRecord) {
  VarnmainRun vm;
  vm.folder.copyFixture("installed");
  std::string before = vm.folder.read("DEFAULT.MRY");
  screen::Position p =
      screen::memoryEntryPlace(screen::DisplayMode::Operating, screen::Side::Current, 7);
  std::string marked, fileMarked;
  harness::KeyScript script(vm);
  script.idleThen("{F7}")
      .when("Choose (GRBMATQ):", "T")
      .when("Toggle ##:", "7{Enter}")
      .when("7)Quit", "T",
            [&] {
              marked = vm.text(p.row, p.column, 4);
              fileMarked = harness::memoryRecordIn(vm.folder.read("DEFAULT.MRY"), 7);
            })
      .when("Toggle ##:", "07{Enter}")
      .when("7)Quit", "Q")
      .then("10)Quit", {});
  ASSERT_EQ(vm.run(60s), Ending::Stopped) << vm.screenDump();
  ASSERT_EQ(script.stepsDone(), script.steps()) << vm.screenDump();
  EXPECT_EQ(marked, "07 .");
  EXPECT_EQ(fileMarked, "07 .14.200.00 USB");
  EXPECT_EQ(vm.folder.read("DEFAULT.MRY"), before);
  EXPECT_EQ(vm.text(p.row, p.column, 4), "07  ");
}

}  // namespace
