// The main loop's key service: after a command the keys are command keys again at once,
// and from the moment the operating screen is drawn a press waits for its service point.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>

#include "harness/varnmain_run.h"

namespace {

using harness::VarnmainRun;
using platform::KeyEvent;
using platform::Micros;
namespace keys = platform::keys;
using namespace std::chrono_literals;

long transmits(const std::vector<std::string>& sent) {
  return std::count(sent.begin(), sent.end(), "TX;");
}

// A command, run by keys 0.5 s apart from a settled operating screen, then, if there is
// one, the next command's key a moment (a tenth of a second) after the command's last key.
struct AfterCase {
  const char* what;
  std::vector<KeyEvent> command;
  std::optional<KeyEvent> next;
  std::string nextShows;              // the next command's question
  int panelRow = 3, panelColumn = 5;  // where the status frequency shows afterwards
  Micros gap = 100ms;
};

struct AfterCommand {
  explicit AfterCommand(const AfterCase& c) : c_(c) {
    vm.folder.copyFixture("installed");
    vm.passStartUpPause();
    vm.everyWait([this] { onWait(); });
  }

  void onWait() {
    platform::SimulatedMachine& m = vm.machine;
    if (!end) {
      if (m.now() < 2s || vm.text(25, 1, 8) != "1)Select" || vm.text(2, 28, 1) != ".") return;
      Micros at = m.now();
      for (const KeyEvent& key : c_.command) {
        m.pressAt(at, key);
        end = at;
        at += 500ms;
      }
      if (c_.next) m.pressAt(*end + c_.gap, *c_.next);
      return;
    }
    if (m.now() < *end) return;
    if (!panelsAt && vm.text(c_.panelRow, c_.panelColumn, 9) == "14.250.00") panelsAt = m.now();
    if (!nextShownAt && c_.next && vm.shows(c_.nextShows)) nextShownAt = m.now();
  }

  // When the program next sent this, at or after a time and after another sending, if it did.
  std::optional<Micros> sentAfter(const std::string& bytes, Micros from,
                                  const std::string& before = "") const {
    bool seenBefore = before.empty();
    for (const platform::WireEntry& e : vm.machine.wire()) {
      if (!e.fromProgram || e.at < from) continue;
      if (seenBefore && e.bytes == bytes) return e.at;
      if (e.bytes == before) seenBefore = true;
    }
    return std::nullopt;
  }

  VarnmainRun vm;
  std::optional<Micros> end, panelsAt, nextShownAt;

 private:
  const AfterCase& c_;
};

TEST(KeyService, AFunctionKeyJustAfterACommandRunsItsCommand) {
  const std::string freq = "Src (ABM##HLVQ):", select = "Source (ABM##STQ):";
  const AfterCase cases[] = {
      {"Files, Q", {keys::function(6), keys::character('Q')}, keys::function(2), freq},
      {"Files, Q, the key in the pause after \"ai1;\"",
       {keys::function(6), keys::character('Q')},
       keys::function(2),
       freq,
       3,
       5,
       5ms},
      {"Display twice", {keys::function(9), keys::function(9)}, keys::function(1), select},
      {"Display, nothing after", {keys::function(9)}, std::nullopt, "", 14, 2},
      {"Scan, Q", {keys::function(7), keys::character('Q')}, keys::function(2), freq},
      {"Mode, q", {keys::function(3), keys::character('q')}, keys::function(1), select},
      {"frequency tuning, paused and ended",
       {keys::up(true), keys::down(true), keys::right(true)},
       keys::function(2),
       freq},
  };
  // The first status after a command brings the status handler's exchanges ("fa;", "fb;",
  // "mr", "vb;", "sh;", "sl;"): about 0.3 s of the line, during which a key waits its turn.
  constexpr Micros kStatusRead = 400ms;
  for (const AfterCase& c : cases) {
    SCOPED_TRACE(c.what);
    AfterCommand a(c);
    a.vm.run(10s);
    ASSERT_TRUE(a.end) << a.vm.screenDump();
    // Auto-information goes on again the moment the command has ended, and the status
    // panels show what it brings without waiting for the next second.
    EXPECT_EQ(a.sentAfter("ai1;", *a.end), *a.end);
    EXPECT_TRUE(a.panelsAt && *a.panelsAt <= *a.end + kStatusRead)
        << "the panels showed the status at " << (a.panelsAt ? a.panelsAt->count() : -1);
    if (!c.next) continue;
    // The next command's key, a moment later, is a command key again.
    EXPECT_TRUE(a.nextShownAt) << "the key was lost\n" << a.vm.screenDump();
    std::optional<Micros> started = a.sentAfter("ai0;", *a.end, "ai1;");
    EXPECT_TRUE(started && *started >= *a.end + c.gap && *started <= *a.end + kStatusRead)
        << "the next command began at " << (started ? started->count() : -1);
  }
}

// The first status after the operating screen is drawn brings the status handler's first
// refresh ("ai1;", "fa;", "fb;", the memory read, "vb;", "sh;", "sl;"). A claimed key pressed
// at any moment of it is remembered and runs its command at the first key service point.
struct FirstRefresh {
  explicit FirstRefresh(std::optional<Micros> pressAfterDrawn = std::nullopt,
                        KeyEvent key = keys::function(10)) {
    vm.folder.copyFixture("installed");
    vm.passStartUpPause();
    vm.everyWait([this, pressAfterDrawn, key] {
      if (drawnAt || vm.text(25, 1, 8) != "1)Select") return;
      drawnAt = vm.machine.now();
      if (pressAfterDrawn) vm.machine.pressAt(*drawnAt + *pressAfterDrawn, key);
    });
  }

  // When the radio began its reply to the first of these commands after the drawing.
  std::optional<Micros> repliedAt(const std::string& command) const {
    bool asked = false;
    for (const platform::WireEntry& e : vm.machine.wire()) {
      if (e.at < *drawnAt) continue;
      if (e.fromProgram) {
        if (asked) break;
        asked = e.bytes == command;
      } else if (asked) {
        return e.at;
      }
    }
    return std::nullopt;
  }

  VarnmainRun vm;
  std::optional<Micros> drawnAt;
};

TEST(KeyService, AKeyPressedDuringTheFirstRefreshRunsItsCommand) {
  // The window, from a run without keys: from the drawing to the end of the refresh's last
  // reply (five characters, about 11 ms).
  FirstRefresh quiet;
  ASSERT_EQ(quiet.vm.run(5s), harness::Ending::Stopped) << quiet.vm.screenDump();
  ASSERT_TRUE(quiet.drawnAt);
  std::vector<std::string> sent;
  for (const platform::WireEntry& e : quiet.vm.machine.wire())
    if (e.fromProgram && e.at >= *quiet.drawnAt) sent.push_back(e.bytes);
  for (const char* c : {"ai1;", "fa;", "fb;", "mr0100;", "vb;", "sh;", "sl;"})
    EXPECT_NE(std::find(sent.begin(), sent.end(), c), sent.end())
        << c << " is not part of the first refresh";
  std::optional<Micros> refreshEnd = quiet.repliedAt("sl;");
  ASSERT_TRUE(refreshEnd);

  struct KeyCase {
    const char* what;
    KeyEvent key;
    std::function<bool(const VarnmainRun&, harness::Ending)> ran;
  };
  const KeyCase cases[] = {
      {"F10 quits", keys::function(10),
       [](const VarnmainRun& vm, harness::Ending ending) {
         auto wire = vm.machine.sentCommands();
         return ending == harness::Ending::Ended && wire.size() >= 3 &&
                std::vector<std::string>(wire.end() - 3, wire.end()) ==
                    std::vector<std::string>{"ai0;", "rx;", "lo;"};
       }},
      {"F1 asks for the source", keys::function(1),
       [](const VarnmainRun& vm, harness::Ending) { return vm.shows("Source (ABM##STQ):"); }},
      {"PgDn transmits", keys::pgDn(true),
       [](const VarnmainRun& vm, harness::Ending) {
         return transmits(vm.machine.sentCommands()) == 1;
       }},
  };
  for (const KeyCase& c : cases) {
    for (Micros after = 0ms; after <= *refreshEnd + 20ms - *quiet.drawnAt; after += 10ms) {
      FirstRefresh pressed(after, c.key);
      harness::Ending ending = pressed.vm.run(*quiet.drawnAt + 2s);
      ASSERT_EQ(pressed.drawnAt, quiet.drawnAt) << "the start-up took another course";
      EXPECT_TRUE(c.ran(pressed.vm, ending))
          << c.what << ": pressed "
          << std::chrono::duration_cast<std::chrono::milliseconds>(after).count()
          << " ms after the operating screen was drawn, the key was lost\n"
          << pressed.vm.screenDump();
    }
  }
}

}  // namespace
