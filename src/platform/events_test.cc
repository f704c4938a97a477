/*
 * Drives Events on a simulated machine: presses, signals and client traffic are scheduled at
 * simulated times, and a wait or a single service() then gives the handlers their chance to run.
 * Handlers leave traces in log or in local counters, and the assertions compare these with
 * machine.now(). The clock starts at zero in each test because the fixture is built anew, so a
 * time such as 3s is both an instant and the time waited so far.
 */
#include "platform/events.h"

#include <gtest/gtest.h>

#include "platform/simulated/simulated_machine.h"

namespace platform {
namespace {

// machine stands before events because Events keeps a reference to it: members are built in this
// order and destroyed in reverse, so the machine outlives its user.
struct EventsTest : ::testing::Test {
  SimulatedMachine machine{"/tmp", nullptr};
  Events events{machine};
  std::vector<std::string> log;
};

TEST_F(EventsTest, EnabledKeyRunsAtTheNextServicePoint) {
  auto f1 = events.claimKey(scan::kF1, false, [&] { log.push_back("F1"); });
  events.setKeyState(f1, KeyState::Enabled);
  // The press falls inside the 20 ms pause, so the handler runs from within pause(). The key is
  // used up by its handler and does not also count as a keystroke.
  machine.pressAt(10ms, keys::function(1));
  events.pause(20ms);
  EXPECT_EQ(log, std::vector<std::string>{"F1"});
  EXPECT_EQ(events.keysWaiting(), 0u);
}

TEST_F(EventsTest, HeldKeyRemembersOnePressAndRunsItWhenEnabled) {
  auto f1 = events.claimKey(scan::kF1, false, [&] { log.push_back("F1"); });
  events.setKeyState(f1, KeyState::Held);
  // Presses at 1, 2 and 3 ms all fall within the pause. Held keeps a flag rather than a count, so
  // the three become one.
  for (int i = 0; i < 3; ++i) machine.pressAt(Micros(1000 * (i + 1)), keys::function(1));
  events.pause(10ms);
  EXPECT_TRUE(log.empty());
  EXPECT_TRUE(events.keyPressHeld(f1));
  // Enabling runs the remembered press inside setKeyState itself; no service point comes between
  // this call and the check.
  events.setKeyState(f1, KeyState::Enabled);
  EXPECT_EQ(log, std::vector<std::string>{"F1"});  // once, however often it was pressed
  EXPECT_FALSE(events.keyPressHeld(f1));
}

TEST_F(EventsTest, DisabledKeyIsAnOrdinaryKeystrokeAndForgetsItsPress) {
  auto f2 = events.claimKey(static_cast<std::uint8_t>(scan::kF1 + 1), false,
                            [&] { log.push_back("F2"); });
  auto pgdn = events.claimKey(scan::kPgDn, false, [&] { log.push_back("PgDn"); });
  events.setKeyState(f2, KeyState::Held);
  machine.press(keys::function(2));
  events.service();
  // Passing through Disabled drops the remembered press, so the Enabled that follows has nothing
  // to run.
  events.setKeyState(f2, KeyState::Disabled);
  events.setKeyState(f2, KeyState::Enabled);
  EXPECT_TRUE(log.empty());
  events.setKeyState(f2, KeyState::Disabled);
  events.setKeyState(pgdn, KeyState::Disabled);
  // The letter counts only while F2 is disabled. It arrives as a plain character with scan code 0,
  // not as F2 with a character added.
  events.setFunctionKeyLetter(2, "B");
  machine.press(keys::function(2));
  machine.press(keys::pgDn(false));
  machine.press(keys::function(3));  // not claimed at all
  events.service();
  ASSERT_EQ(events.keysWaiting(), 3u);
  EXPECT_EQ(events.readKey(), keys::character('B'));
  EXPECT_EQ(events.readKey(), keys::pgDn(false));
  EXPECT_EQ(events.readKey(), keys::function(3));  // no letter: the key itself
  EXPECT_TRUE(log.empty());
}

// Both keys share one scan code, so only the extended flag tells the claims apart: one press is
// remembered while the other passes as a keystroke.
TEST_F(EventsTest, KeypadAndCursorBlockKeysAreClaimedSeparately) {
  auto ext = events.claimKey(scan::kPgDn, true, [&] { log.push_back("ext"); });
  auto pad = events.claimKey(scan::kPgDn, false, [&] { log.push_back("pad"); });
  events.setKeyState(ext, KeyState::Held);
  events.setKeyState(pad, KeyState::Disabled);
  machine.press(keys::pgDn(true));
  machine.press(keys::pgDn(false));
  events.service();
  EXPECT_EQ(events.readKey(), keys::pgDn(false));
  events.setKeyState(ext, KeyState::Enabled);
  EXPECT_EQ(log, std::vector<std::string>{"ext"});
}

TEST_F(EventsTest, ARunningHandlerIsNotEnteredAgain) {
  int depth = 0, maxDepth = 0, runs = 0;
  Events::KeyId up = 0;
  up = events.claimKey(scan::kUp, true, [&] {
    ++runs;
    maxDepth = std::max(maxDepth, ++depth);
    events.pause(50ms);  // a press arrives meanwhile
    --depth;
  });
  events.setKeyState(up, KeyState::Enabled);
  machine.pressAt(1ms, keys::up(true));
  // The first run lasts from 1 ms to 51 ms, so this press arrives in the middle of it and has to
  // be kept until the handler returns. The outer 200 ms leave room for the second 50 ms run.
  machine.pressAt(20ms, keys::up(true));
  events.pause(200ms);
  EXPECT_EQ(maxDepth, 1);
  EXPECT_EQ(runs, 2);  // the press during the first run ran after it
}

TEST_F(EventsTest, TimerRepeatsUntilStoppedAndArmingReplacesIt) {
  std::vector<Micros> fired;
  events.armTimer(1s, [&] { fired.push_back(machine.now()); });
  events.pause(3500ms);
  EXPECT_EQ(fired, (std::vector<Micros>{1s, 2s, 3s}));
  // Armed at 3.5 s, this timer is due at 6.5 s, and the pause ends at 5.5 s. Had the first timer
  // survived, it would have added entries to fired at 4 s and 5 s.
  events.armTimer(3s, [&] { log.push_back("second"); });
  events.pause(2s);
  EXPECT_TRUE(log.empty());
  events.stopTimer();
  // This pause runs to 10.5 s, well past 6.5 s, so an empty log shows that the stop took effect.
  events.pause(5s);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(fired.size(), 3u);
}

TEST_F(EventsTest, TimerFiresInsideAKeyWaitAndIsNotReentered) {
  int runs = 0;
  events.armTimer(1s, [&] {
    ++runs;
    // Only the first run waits. It starts at 1 s inside the outer waitKey and takes the x at 5 s,
    // which leaves the y at 6 s for the outer wait. Later intervals pass while the handler is
    // still running and must not enter it again.
    if (runs == 1) events.waitKey();  // a handler that itself waits (the failure box)
  });
  machine.pressAt(5s, keys::character('x'));
  machine.pressAt(6s, keys::character('y'));
  KeyEvent k = events.waitKey();
  EXPECT_EQ(k, keys::character('y'));  // the handler took the first key
  EXPECT_GE(runs, 2);                  // and the timer ran on after the handler
  EXPECT_EQ(machine.now(), 6s);
}

TEST_F(EventsTest, WaitUntilHonoursItsDeadline) {
  bool done = events.waitUntil([] { return false; }, 3s);
  EXPECT_FALSE(done);
  EXPECT_EQ(machine.now(), 3s);
}

TEST_F(EventsTest, TypeAheadIsBounded) {
  for (int i = 0; i < 200; ++i) machine.press(keys::character('a'));
  events.service();
  EXPECT_LE(events.keysWaiting(), 64u);
  // Asking for more than is waiting just empties the queue.
  events.discardKeys(100);
  EXPECT_EQ(events.keysWaiting(), 0u);
}

TEST_F(EventsTest, IdleWakesForTheNextWallClockSecond) {
  machine.setWallClockStart(LocalTime{2026, 12, 20, 23, 59, 59});
  // From 23:59:59.3 the next second is 700 ms away, so idle ends at exactly 1 s, which is also
  // midnight and turns the day to 21.
  events.pause(300ms);
  events.idle(nullptr);
  EXPECT_EQ(machine.now(), 1s);
  EXPECT_EQ(machine.localTime().day, 21);
}

TEST_F(EventsTest, IdleReturnsAtOnceOnlyForWorkTheCallerWillDo) {
  auto f1 = events.claimKey(scan::kF1, false, [] {});
  events.setKeyState(f1, KeyState::Held);
  machine.press(keys::function(1));
  events.idle([&] { return events.keyPressHeld(f1); });
  EXPECT_EQ(machine.now(), 0s);
  // A held press the caller will not run (while transmitting, say) does not keep it awake.
  events.idle([] { return false; });
  EXPECT_EQ(machine.now(), 1s);
}

TEST_F(EventsTest, TerminationHandlerRunsAtAServicePointOnce) {
  int calls = 0;
  // This handler returns instead of ending the process, so the remaining 3 s of the pause would
  // show a second call.
  events.setTerminationHandler([&] { ++calls; });
  machine.signalTerminationAt(2s);
  events.pause(5s);
  EXPECT_EQ(calls, 1);
}

TEST_F(EventsTest, BackgroundServiceAnswersAClientWhileAKeyIsAwaitedAndIsNotReentered) {
  ASSERT_TRUE(machine.listenTcp("127.0.0.1", 4532));
  int client = machine.connectClientAt(1s);
  machine.clientSendAt(client, 2s, "ping\n");
  std::vector<int> open;
  int depth = 0, deepest = 0;
  // The service polls: it takes a new client if there is one, then tries each open connection. A
  // client with nothing to say yields no match and is tried again at a later service point.
  events.addBackgroundService([&] {
    deepest = std::max(deepest, ++depth);
    if (auto c = machine.acceptConnection()) open.push_back(*c);
    for (int c : open) {
      bool ended = false;
      if (machine.readConnection(c, 1024, ended) == "ping\n") {
        machine.writeConnection(c, "pong\n");
        events.pause(10ms);  // a handler that waits is not entered again
      }
    }
    --depth;
  });
  // The key comes 3 s after the ping, so a reply stamped 2 s can only have been sent while waitKey
  // was still waiting.
  machine.pressAt(5s, keys::character('x'));
  EXPECT_EQ(events.waitKey(), keys::character('x'));
  ASSERT_EQ(machine.clientReceived(client).size(), 1u);
  EXPECT_EQ(machine.clientReceived(client)[0].bytes, "pong\n");
  EXPECT_EQ(machine.clientReceived(client)[0].at, 2s);  // at once, not at the key
  EXPECT_EQ(deepest, 1);
}

TEST_F(EventsTest, EveryBackgroundServiceRunsAndAWaitWakesWhenOneIsDue) {
  std::vector<Micros> first, second;
  // Both lambdas of the second service share this. The work moves it to kForever once done; left
  // at 300 ms it would lie in the past and keep asking for a wake-up.
  Micros dueAt = 300ms;
  events.addBackgroundService([&] { first.push_back(machine.now()); });
  events.addBackgroundService(
      [&] {
        if (machine.now() >= dueAt) {
          second.push_back(machine.now());
          dueAt = kForever;
        }
      },
      [&] { return dueAt; });
  events.idle(nullptr);  // would sleep to the next wall-clock second
  ASSERT_FALSE(first.empty());
  EXPECT_EQ(second, std::vector<Micros>{300ms});
}

}  // namespace
}  // namespace platform
