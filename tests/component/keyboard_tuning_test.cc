// Frequency and offset tuning from the arrow keys, on the simulated machine: what goes
// out on the wire and when, what the radio ends up with, and the marks on the screen.

#include <gtest/gtest.h>

#include <functional>

#include "harness/key_script.h"
#include "harness/varnmain_run.h"

namespace {

using harness::Ending;
using harness::VarnmainRun;
using platform::KeyEvent;
using platform::Micros;
namespace keys = platform::keys;
using namespace std::chrono_literals;

// One frequency text every sixth of a second: 33,333 loop passes.
constexpr Micros P = platform::loopPasses(200000 / 6);
constexpr Micros kSlow = platform::loopPasses(32001);
constexpr Micros kFast = platform::loopPasses(16001);

Micros at(double periods) {
  return Micros(static_cast<std::int64_t>(periods * static_cast<double>(P.count())));
}

struct Sent {
  Micros at;
  std::string bytes;
  bool operator==(const Sent&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Sent& s) {
  return os << s.bytes << "@" << s.at.count();
}

// The increment line is drawn with the first status, in the same pass as the frequencies.
constexpr const char* kFirstStatus = "Increment";

struct Tuning {
  explicit Tuning(sim::Identity identity = sim::Identity::id003) : vm(identity), keyScript(vm) {
    vm.folder.copyFixture("installed");
    keyScript.everyWait([this] { recordChangedScreen(); });
  }

  // Once the first status is on the operating screen (time t0), the keys go in at their
  // times after t0.
  void script(std::vector<std::pair<Micros, KeyEvent>> keysAfter) {
    keyScript.timedFromShown(kFirstStatus, std::move(keysAfter),
                             [this](Micros shownAt) { t0 = shownAt; });
  }

  // What the screen showed at a time after t0: screens change only between waits, so the
  // last picture recorded at or before that time.
  std::string textAt(Micros when, int r, int c, int length) const {
    const std::vector<std::string>* shown = nullptr;
    for (const auto& [time, rows] : timeline)
      if (time <= t0 + when) shown = &rows;
    if (!shown) return "";
    return (*shown)[static_cast<std::size_t>(r - 1)].substr(static_cast<std::size_t>(c - 1),
                                                            static_cast<std::size_t>(length));
  }

  void runFor(Micros limit) {
    ASSERT_EQ(vm.run(limit), Ending::Stopped) << vm.stopReason << "\n" << vm.screenDump();
    ASSERT_GE(t0, 0us) << "the first status never showed (step " << keyScript.stepsDone() + 1
                       << " of " << keyScript.steps() << ")\n"
                       << vm.screenDump();
  }

  // What the program sent from t0 on, times relative to t0.
  std::vector<Sent> sentAfterStart() const {
    std::vector<Sent> out;
    for (const platform::WireEntry& e : vm.machine.wire())
      if (e.fromProgram && e.at >= t0) out.push_back({e.at - t0, e.bytes});
    return out;
  }
  // Only the frequency texts and the offset steps.
  std::vector<Sent> tuningSent() const {
    std::vector<Sent> out;
    for (const Sent& s : sentAfterStart())
      if (s.bytes[0] == 'F' || s.bytes == "ru;" || s.bytes == "rd;") out.push_back(s);
    return out;
  }
  std::vector<std::string> commandsAfterStart() const {
    std::vector<std::string> out;
    for (const Sent& s : sentAfterStart()) out.push_back(s.bytes);
    return out;
  }

  VarnmainRun vm;
  harness::KeyScript keyScript;  // owns the machine's waits
  Micros t0{-1};
  // The shown page each time it changed, with the time: screens change only between waits.
  std::vector<std::pair<Micros, std::vector<std::string>>> timeline;

 private:
  void recordChangedScreen() {
    std::vector<std::string> rows;
    for (int r = 1; r <= 25; ++r) rows.push_back(vm.row(r));
    if (timeline.empty() || timeline.back().second != rows)
      timeline.emplace_back(vm.machine.now(), std::move(rows));
  }
};

std::string fa(long hz) {
  std::string digits = std::to_string(hz);
  return "FA" + std::string(11 - digits.size(), '0') + digits + ";";
}

TEST(FrequencyTuning, StepsPauseResumeAndHomePutsTheStartBack) {
  Tuning t;
  t.script({{0us, keys::up(true)},
            {at(1.5), keys::right(true)},
            {at(2.5), keys::right(false)},  // the keypad key does the same
            {at(3.5), keys::down(true)},    // reverses and pauses
            {at(5.5), keys::up(false)},     // resumes upwards
            {at(6.2), keys::up(true)},      // pauses again
            {at(8.0), keys::home(true)}});  // ends and restores
  t.runFor(6s);

  std::vector<Sent> expected = {{at(0), fa(14250001)},   {at(1), fa(14250002)},
                                {at(2), fa(14250012)},   {at(3), fa(14250112)},
                                {at(5.5), fa(14250212)}, {at(8.0), fa(14250000)}};
  EXPECT_EQ(t.tuningSent(), expected);
  auto sent = t.commandsAfterStart();
  ASSERT_FALSE(sent.empty());
  EXPECT_EQ(sent[0], "ai0;");
  auto restored = std::find(sent.begin(), sent.end(), fa(14250000));
  ASSERT_NE(restored, sent.end());
  ASSERT_NE(restored + 1, sent.end());
  EXPECT_EQ(*(restored + 1), "if;");
  EXPECT_NE(std::find(restored + 1, sent.end(), "ai1;"), sent.end());
  EXPECT_EQ(t.vm.radio.state().vfoHz[0], 14250000);

  // While tuning: the arrow and the marks beside both panels; the frequency in the first
  // source-list row and in the receive panel.
  // (Each step is shown after its pause.)
  EXPECT_EQ(t.textAt(at(4.2), 2, 25, 10),
            "\x18"
            "14.250.11");
  EXPECT_EQ(t.textAt(at(4.2), 3, 5, 9), "14.250.11");
  EXPECT_EQ(t.textAt(at(4.2), 4, 21, 1), "\x15");
  EXPECT_EQ(t.textAt(at(4.2), 8, 21, 1), "\x15");
  // Afterwards the marks are gone and the status display shows the restored frequency.
  EXPECT_EQ(t.vm.text(2, 25, 10), " 14.250.00");
  EXPECT_EQ(t.vm.text(4, 21, 1), " ");
  EXPECT_EQ(t.vm.text(8, 21, 1), " ");
}

TEST(FrequencyTuning, ArrowShowsTheDirectionOnlyWhenResumed) {
  Tuning t;
  t.script({{0us, keys::down(true)},
            {at(1.5), keys::up(true)},   // pauses: the arrow stays
            {at(3.5), keys::up(true)},   // resumes upwards
            {at(5.0), keys::up(false)},  // pauses
            {at(6.0), keys::left(true)}});
  t.runFor(4s);
  EXPECT_EQ(t.textAt(at(0.5), 2, 25, 1), "\x19");
  EXPECT_EQ(t.textAt(at(3.0), 2, 25, 1), "\x19");
  EXPECT_EQ(t.textAt(at(4.0), 2, 25, 1), "\x18");
  std::vector<Sent> expected = {{at(0), fa(14249999)},
                                {at(1), fa(14249998)},
                                {at(3.5), fa(14249999)},
                                {at(4.5), fa(14250000)}};
  EXPECT_EQ(t.tuningSent(), expected);
  EXPECT_EQ(t.vm.radio.state().vfoHz[0], 14250000);
}

TEST(FrequencyTuning, RightWhilePausedEndsWhereTuningLeftIt) {
  Tuning t;
  t.script({{0us, keys::up(true)}, {at(1.5), keys::down(true)}, {at(3.0), keys::right(true)}});
  t.runFor(4s);
  std::vector<Sent> expected = {{at(0), fa(14250001)}, {at(1), fa(14250002)}};
  EXPECT_EQ(t.tuningSent(), expected);
  auto sent = t.commandsAfterStart();
  auto end = std::find(sent.begin(), sent.end(), fa(14250002));
  ASSERT_NE(end, sent.end());
  ASSERT_NE(end + 1, sent.end());
  EXPECT_EQ(*(end + 1), "ai1;");                     // nothing more than the main loop's next pass
  EXPECT_EQ(t.vm.radio.state().vfoHz[0], 14250000);  // the radio drops the 1 Hz digit
  EXPECT_EQ(t.vm.text(2, 25, 1), " ");
}

// Each step sends the VFO's frequency reply with the new digits, in the reply's own
// form ("FA" or "FB", upper case), and Home sends the reply it started from.
TEST(FrequencyTuning, SendsTheVfosReplyFormWithTheTunedDigits) {
  struct Case {
    const char* name;
    std::vector<std::string> panel;
    std::vector<std::string> sent;  // two steps up, then Home while paused
  };
  const Case cases[] = {
      {"VFO A", {}, {"FA00014250001;", "FA00014250002;", "FA00014250000;"}},
      {"VFO B", {"source b"}, {"FB00007050001;", "FB00007050002;", "FB00007050000;"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Tuning t;
    for (const std::string& line : c.panel) ASSERT_EQ(t.vm.radio.panel(line, 0us), "");
    t.script({{0us, keys::up(true)}, {at(1.5), keys::down(true)}, {at(3.0), keys::home(true)}});
    t.runFor(4s);
    std::vector<Sent> expected = {{at(0), c.sent[0]}, {at(1), c.sent[1]}, {at(3.0), c.sent[2]}};
    EXPECT_EQ(t.tuningSent(), expected);
  }
}

TEST(FrequencyTuning, DoesNothingOnAMemoryChannel) {
  Tuning t;
  t.vm.radio.panel("channel 7", 0us);
  t.vm.radio.panel("source m", 0us);
  t.script({{0us, keys::down(true)}, {at(1), keys::up(false)}});
  t.runFor(4s);
  EXPECT_TRUE(t.tuningSent().empty());
  auto sent = t.commandsAfterStart();
  EXPECT_EQ(std::find(sent.begin(), sent.end(), "ai0;"), sent.end());
}

TEST(FrequencyTuning, HomeOutsideTuningDoesNothing) {
  Tuning t;
  t.script({{0us, keys::home(true)}, {at(1), keys::home(false)}});
  t.runFor(3s);
  EXPECT_TRUE(t.commandsAfterStart().empty());
}

// Receive and transmit panels while tuning, with split and RIT.
TEST(FrequencyTuning, PanelsFollowTheTunedFrequency) {
  struct Case {
    const char* name;
    std::vector<std::string> panel;
    std::string rx, tx;  // (3, 5) and (7, 5) once the third step shows
    std::string txMark;  // at (8, 21)
  };
  const Case cases[] = {
      {"simplex", {}, "14.250.20", "14.250.20", "\x15"},
      {"split", {"split on"}, "14.250.20", " 7.050.00", " "},
      {"RIT +120", {"rit on", "offset +120"}, "14.250.32", "14.250.20", "\x15"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Tuning t;
    for (const std::string& line : c.panel) ASSERT_EQ(t.vm.radio.panel(line, 0us), "");
    t.script({{0us, keys::up(true)},
              {at(0.3), keys::right(true)},
              {at(0.4), keys::right(true)},
              {at(2.5), keys::down(true)},
              {at(4.0), keys::left(true)}});
    t.runFor(4s);
    EXPECT_EQ(t.textAt(at(3.2), 2, 26, 9), "14.250.20");
    EXPECT_EQ(t.textAt(at(3.2), 3, 5, 9), c.rx);
    EXPECT_EQ(t.textAt(at(3.2), 7, 5, 9), c.tx);
    EXPECT_EQ(t.textAt(at(3.2), 4, 21, 1), "\x15");
    EXPECT_EQ(t.textAt(at(3.2), 8, 21, 1), c.txMark);
    EXPECT_EQ(t.vm.radio.state().vfoHz[0], 14250200);  // the radio drops the 1 Hz digit
    EXPECT_EQ(t.vm.radio.state().vfoHz[1], 7050000);
  }
}

TEST(OffsetTuning, StopsByItselfAtTheRadiosLimit) {
  struct Case {
    sim::Identity identity;
    const char* start;
    int end;
  };
  for (const Case& c : {Case{sim::Identity::id003, "offset +9980", 9990},
                        Case{sim::Identity::id004, "offset +1270", 1280}}) {
    SCOPED_TRACE(c.start);
    Tuning t(c.identity);
    ASSERT_EQ(t.vm.radio.panel("rit on", 0us), "");
    ASSERT_EQ(t.vm.radio.panel(c.start, 0us), "");
    t.script({{0us, keys::right(true)}});
    t.runFor(3s);
    auto sent = t.sentAfterStart();
    ASSERT_GE(sent.size(), 4u);
    // One step, then the limit is found before the next one.
    EXPECT_EQ(sent[0], (Sent{0us, "ai0;"}));
    EXPECT_EQ(sent[1], (Sent{0us, "ru;"}));
    EXPECT_EQ(sent[2], (Sent{2 * kSlow, "ai0;"}));
    EXPECT_EQ(sent[3].bytes, "ai1;");
    EXPECT_EQ(t.vm.radio.state().offsetHz, c.end);
    EXPECT_EQ(t.textAt(kSlow / 2, 7, 25, 1), "\x18");
  }
}

TEST(OffsetTuning, FastAndSlowPacesAndUpWhilePausedEnds) {
  Tuning t;
  t.script({{0us, keys::right(true)},
            {kSlow + kSlow / 2, keys::up(true)},  // faster from the next pause on
            {2 * kSlow + 2 * kFast + kFast / 2, keys::left(false)},  // reverses and pauses
            {2 * kSlow + 4 * kFast, keys::left(true)},               // resumes downwards
            {2 * kSlow + 5 * kFast + kFast / 2, keys::right(true)},  // pauses
            {2 * kSlow + 7 * kFast, keys::down(true)}});             // ends
  t.runFor(4s);
  std::vector<Sent> expected = {{0us, "ru;"},
                                {kSlow, "ru;"},
                                {2 * kSlow, "ru;"},
                                {2 * kSlow + kFast, "ru;"},
                                {2 * kSlow + 2 * kFast, "ru;"},
                                {2 * kSlow + 4 * kFast, "rd;"},
                                {2 * kSlow + 5 * kFast, "rd;"}};
  EXPECT_EQ(t.tuningSent(), expected);
  EXPECT_EQ(t.vm.radio.state().offsetHz, 30);
  // RIT and XIT are off: the offset moves on screen, no frequency does.
  EXPECT_EQ(t.textAt(kSlow / 2, 7, 23, 19),
            "No\x18"
            "Increment  0.01K");
  EXPECT_EQ(t.textAt(2 * kSlow + 4 * kFast + 1us, 7, 25, 1), "\x19");
  EXPECT_EQ(t.textAt(2 * kSlow + 4 * kFast + 1us, 3, 5, 9), "14.250.00");
  auto sent = t.commandsAfterStart();
  auto last = std::find(sent.rbegin(), sent.rend(), "rd;");
  ASSERT_GE(std::distance(sent.rbegin(), last), 2);
  EXPECT_EQ(*(last - 1), "ai0;");
  EXPECT_EQ(*(last - 2), "ai1;");
}

TEST(OffsetTuning, RitMovesTheReceiveFrequency) {
  Tuning t;
  ASSERT_EQ(t.vm.radio.panel("rit on", 0us), "");
  t.script({{0us, keys::left(true)},
            {kSlow * 2 + kSlow / 2, keys::left(true)},
            {kSlow * 3 + kSlow / 2, keys::down(false)}});
  t.runFor(4s);
  std::vector<Sent> expected = {{0us, "rd;"}, {kSlow, "rd;"}, {2 * kSlow, "rd;"}};
  EXPECT_EQ(t.tuningSent(), expected);
  // Each step's frequency shows after its pause.
  EXPECT_EQ(t.textAt(kSlow + kSlow / 2, 3, 5, 13), "14.249.99 USB");
  EXPECT_EQ(t.textAt(3 * kSlow + kSlow / 4, 3, 5, 13), "14.249.97 USB");
  EXPECT_EQ(t.textAt(3 * kSlow + kSlow / 4, 4, 21, 1), "\x15");
  EXPECT_EQ(t.vm.radio.state().offsetHz, -30);
}

}  // namespace
