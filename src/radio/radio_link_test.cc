/*
 * Runs the link against a simulated radio and machine and checks what goes out, what comes back
 * and when. Time is the machine's own: panel actions and key presses are set for a moment, and an
 * exchange or a pause then runs through it. The failure box waits for a key, so a test that
 * expects the box schedules one first. The fixture's hooks do no more than count and note the
 * time.
 */
#include "radio/radio_link.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/simulated/simulated_machine.h"
#include "sim/ts940.h"

namespace radio {
namespace {

using namespace std::chrono_literals;

struct RadioLinkTest : ::testing::Test {
  // The order of these members matters: the machine is given the radio, the events the machine,
  // and the link both of the last two.
  sim::Ts940 radio{sim::Identity::id003};
  platform::SimulatedMachine machine{"/tmp", &radio};
  platform::Events events{machine};
  int boxes = 0;
  int ticks = 0;
  platform::Micros boxAt{-1};  // when the last box was shown
  RadioLink link{machine, events,
                 LinkHooks{[this] { ++ticks; },
                           [this] {
                             ++boxes;
                             boxAt = machine.now();
                           },
                           [] {}, [] {}}};
  void SetUp() override { ASSERT_TRUE(openRadioPort(link)); }
  std::optional<std::string> ask(const std::string& command, int length) {
    // An unqualified ask would find this method. The member called radio does not get in the way,
    // because lookup before "::" ignores variables.
    return radio::ask(link, command, length);
  }
};

TEST(RadioLinkHooks, ALinkWithoutOneOfItsHooksIsRefused) {
  platform::SimulatedMachine machine{"/tmp", nullptr};
  platform::Events events{machine};
  auto none = [] {};
  const LinkHooks missing[] = {{{}, none, none, none},
                               {none, {}, none, none},
                               {none, none, {}, none},
                               {none, none, none, {}}};
  for (const LinkHooks& hooks : missing)
    EXPECT_THROW(RadioLink(machine, events, hooks), std::invalid_argument);
  // A hook that does nothing is still a hook; only an empty std::function is refused.
  EXPECT_NO_THROW(RadioLink(machine, events, LinkHooks{none, none, none, none}));
}

TEST_F(RadioLinkTest, ExchangeWaitsForTheWholeReply) {
  EXPECT_EQ(ask("fa;", 14), "FA00014250000;");
  EXPECT_FALSE(link.restartRequested);
  EXPECT_EQ(boxes, 0);
  // 3 characters out and 14 back; the 10 ms pause runs meanwhile.
  EXPECT_GE(machine.now(), 17 * platform::kCharacterTime);
  EXPECT_LT(machine.now(), 60ms);
}

TEST_F(RadioLinkTest, MemoryReadsTakeTheBankedFormOnlyInLowerCase) {
  link.identity = identityOf("ID003;");
  ask("mr0012;", 24);
  machine.pressAt(machine.now() + 4s, platform::keys::enter);  // the radio ignores the plain form
  ask("MR0012;", 24);
  // The link now takes the radio for a plain one and leaves the command as it is, but the
  // simulated radio is still banked and stays silent; hence the second key, due after the
  // time-out.
  link.identity = identityOf("ID004;");
  machine.pressAt(machine.now() + 4s, platform::keys::enter);
  ask("mr0012;", 24);
  EXPECT_EQ(machine.sentCommands(), (std::vector<std::string>{"mr0202;", "MR0012;", "mr0012;"}));
}

TEST_F(RadioLinkTest, SilenceShowsTheBoxAfterThreeSecondsAndAKeyAsksForARestart) {
  radio.panel("silent on", 0us);
  machine.pressAt(5s, platform::keys::character(' '));
  EXPECT_EQ(ask("fa;", 14), std::nullopt);
  EXPECT_EQ(boxes, 1);
  EXPECT_TRUE(link.restartRequested);
  EXPECT_FALSE(events.timerArmed());
  // The restart is the caller's to make: the next exchange still goes out and is answered.
  radio.panel("silent off", machine.now());
  EXPECT_EQ(ask("fb;", 14), "FB00007050000;");
  EXPECT_TRUE(link.restartRequested);
}

TEST_F(RadioLinkTest, TheTimeOutCountsFromWhenTheCommandIsOut) {
  radio.panel("silent on", 0us);
  machine.pressAt(20s, platform::keys::character(' '));
  // Seconds of line time written ahead, all of it taken by the port at once.
  std::string ahead;
  for (int i = 0; i < 500; ++i) ahead += "ai0;";
  send(link, ahead);
  EXPECT_EQ(ask("fa;", 14), std::nullopt);
  platform::Micros out = platform::kCharacterTime * static_cast<long>(ahead.size() + 3);
  // Without the line time added, the three seconds would already run while "fa;" waited behind
  // 2000 characters, and the box would come early.
  EXPECT_GE(boxAt, out + kReplyTimeOut);
  EXPECT_LT(boxAt, out + kReplyTimeOut + 50ms);
}

TEST_F(RadioLinkTest, EscInTheBoxEndsTheProgramSendingNothingMore) {
  radio.panel("silent on", 0us);
  machine.pressAt(4s, platform::keys::esc);
  EXPECT_THROW(ask("fa;", 14), platform::ProcessEnded);
  // endAfterFailure is empty here, so the single command shows that the link itself adds no
  // closing commands.
  EXPECT_EQ(machine.sentCommands(), std::vector<std::string>{"fa;"});
}

TEST_F(RadioLinkTest, AShortReplyFollowedBySilenceTimesOut) {
  radio.panel("cut 20", 0us);
  machine.pressAt(10s, platform::keys::enter);
  // Part of a status neither ends the wait nor starts the three seconds afresh, and the fragment
  // is dropped with the failure.
  EXPECT_EQ(ask("if;", kStatusLength), std::nullopt);
  EXPECT_TRUE(link.restartRequested);
  EXPECT_EQ(boxes, 1);
}

TEST_F(RadioLinkTest, TheClockRefreshComesBackAfterARepliedExchangeOnlyWhileScanning) {
  events.armTimer(1s, link.hooks.clockRefresh);
  ask("fa;", 14);
  // The exchange took the one timer for its time-out and, with no scan running, did not arm the
  // refresh again.
  EXPECT_FALSE(events.timerArmed());
  link.scanActive = true;
  ask("fa;", 14);
  EXPECT_TRUE(events.timerArmed());
  events.pause(1500ms);
  EXPECT_EQ(ticks, 1);
}

TEST_F(RadioLinkTest, AStatusInFrontOfAReplyIsKeptForTheServicePoint) {
  send(link, "ai1;");
  events.pause(5ms);  // the status of "ai1;" is on its way
  // The wait for "FA" moves the complete "IF" message into keptStatus; left in front, its first
  // fourteen characters would be taken for the reply.
  EXPECT_EQ(ask("fa;", 14), "FA00014250000;");
  EXPECT_EQ(link.keptStatus.substr(0, 2), "IF");
  EXPECT_TRUE(statusWaiting(link));
  std::optional<std::string> status = receiveStatus(link);
  ASSERT_TRUE(status);
  EXPECT_EQ(status->size(), 38u);
  EXPECT_EQ(status->substr(0, 2), "IF");
  EXPECT_FALSE(statusWaiting(link));
}

TEST_F(RadioLinkTest, OnlyTheNewestOfSeveralWaitingStatusesIsHandled) {
  send(link, "ai1;");
  events.pause(100ms);
  radio.panel("dial a +1", machine.now());
  radio.panel("dial a +1", machine.now());
  events.pause(300ms);
  std::optional<std::string> status = receiveStatus(link);
  ASSERT_TRUE(status);
  // The dial moves 10 Hz a step from 14,250,000, so only the status of the second step says
  // 14,250,020.
  EXPECT_EQ(status->substr(2, 11), "00014250020");
  EXPECT_FALSE(statusWaiting(link));
}

TEST_F(RadioLinkTest, AStatusWhoseFirstLetterHasJustArrivedIsTheNewestOne) {
  send(link, "ai1;");
  events.pause(100ms);
  ASSERT_TRUE(receiveStatus(link));
  radio.panel("dial a +1", machine.now());
  radio.panel("dial a +1", machine.now());
  // One status complete and the "I" of the next one on the line.
  events.waitUntil(
      [&] { return machine.serialWaiting() >= static_cast<std::size_t>(kStatusLength) + 1; });
  std::optional<std::string> status = receiveStatus(link);
  ASSERT_TRUE(status);
  // The complete status was set aside when the "I" behind it promised another; once that one is
  // whole, the older is dropped.
  EXPECT_EQ(status->substr(2, 11), "00014250020");
  events.pause(200ms);
  EXPECT_FALSE(statusWaiting(link));
}

TEST_F(RadioLinkTest, NoiseBeforeAStatusIsDroppedAndNoiseAloneIsNoStatus) {
  radio.panel("garbage xx;FA0", 0us);
  events.pause(100ms);
  EXPECT_TRUE(statusWaiting(link));
  // The noise holds no "IF" and does not end in "I", so there is nothing to wait for and no
  // time-out runs.
  EXPECT_FALSE(receiveStatus(link));
  EXPECT_EQ(boxes, 0);
  radio.panel("garbage 0;", machine.now());
  send(link, "if;");
  events.pause(200ms);
  std::optional<std::string> status = receiveStatus(link);
  ASSERT_TRUE(status);
  EXPECT_EQ(status->substr(0, 2), "IF");
  EXPECT_EQ(status->back(), ';');
}

TEST_F(RadioLinkTest, AnIThatTheNextCharacterShowsToBeNoStatusIsNoise) {
  // Thirty-seven digits and a ";" after a lone "I": a status one character out of step.
  radio.panel("garbage I", 0us);
  events.pause(50ms);
  radio.panel("garbage " + std::string(36, '0') + ";", machine.now() + 10ms);
  // The call starts with the "I" alone and waits; the "0" after it ends the wait long before the
  // time-out, and what has arrived is dropped as noise.
  EXPECT_FALSE(receiveStatus(link));
  EXPECT_EQ(boxes, 0);
  send(link, "if;");
  events.pause(200ms);
  std::optional<std::string> status = receiveStatus(link);
  ASSERT_TRUE(status);
  EXPECT_EQ(status->substr(0, 2), "IF");
}

TEST_F(RadioLinkTest, DialTurnedQuicklyNeverMisleadsTheReplies) {
  send(link, "ai1;");
  events.pause(100ms);
  // Ten steps a second nearly fill the line with status messages.
  radio.panel("turn a +200 10", machine.now());
  for (int i = 0; i < 20; ++i) {
    if (statusWaiting(link)) {
      std::optional<std::string> status = receiveStatus(link);
      if (status) {
        EXPECT_EQ(status->substr(0, 2), "IF");
      }
    }
    // Only VFO A is turned, so this reply stays the same, and a status mistaken for it would show.
    EXPECT_EQ(ask("fb;", 14), "FB00007050000;");
    // The simulated radio ignores the plain form, so the link needs this identity for the memory
    // read below to be answered.
    link.identity = identityOf("ID003;");
    EXPECT_EQ(ask("mr0003;", 24).value_or("").substr(0, 2), "MR");
  }
  EXPECT_EQ(boxes, 0);
}

}  // namespace
}  // namespace radio
