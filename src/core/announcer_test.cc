/*
 * Drives the announcer against a simulated machine and checks which lines arrive, when, and with
 * what urgency. The events object runs the announcer's service in the background, so held lines
 * come out when a test pauses or services the events.
 */
#include "core/announcer.h"

#include <gtest/gtest.h>

#include "platform/events.h"
#include "platform/simulated/simulated_machine.h"

namespace core {
namespace {

using namespace std::chrono_literals;

// The events and the announcer are both built from the machine, so it must be declared before
// them.
struct AnnouncerTest : ::testing::Test {
  platform::SimulatedMachine machine{"/tmp", nullptr};
  platform::Events events{machine};
  Announcer announcer{machine};

  void SetUp() override {
    events.addBackgroundService([this] { announcer.service(); },
                                [this] { return announcer.nextDue(); });
  }
  std::vector<std::string> lines() const {
    std::vector<std::string> out;
    for (const auto& a : machine.announcements()) out.push_back(a.line);
    return out;
  }
};

// An empty command is a choice, not a fault, so no problem is reported either.
TEST_F(AnnouncerTest, OffWithoutACommand) {
  announcer.start("");
  EXPECT_FALSE(announcer.on());
  announcer.say("hello");
  EXPECT_TRUE(machine.announcements().empty());
  EXPECT_FALSE(announcer.takeProblem());
}

TEST_F(AnnouncerTest, ATurningDialIsThinnedToTwoLinesASecondAndEndsOnTheLastFrequency) {
  announcer.start("speak");
  // Twenty steps a second for five seconds.
  for (int step = 0; step < 100; ++step) {
    announcer.sayFrequency(std::to_string(14250000 + step * 10));
    events.pause(50ms);
  }
  // Gives the line still held after the last step time to be said.
  events.pause(2s);
  auto said = machine.announcements();
  ASSERT_FALSE(said.empty());
  // One line at 0 ms, then at most one per 500 ms; the last change comes at 4950 ms and is said by
  // 5000, which makes eleven at most.
  EXPECT_LE(said.size(), 11u);
  EXPECT_EQ(said.front().line, "14250000");
  EXPECT_EQ(said.front().at, platform::Micros(0));
  EXPECT_EQ(said.back().line, "14250990");
  for (std::size_t i = 1; i < said.size(); ++i) EXPECT_GE(said[i].at - said[i - 1].at, 500ms);
  // The last one follows the last change within half a second.
  EXPECT_LE(said.back().at, 99 * 50ms + 500ms);
}

TEST_F(AnnouncerTest, AQuestionOfTheSameMomentGoesBeforeTheStateLinesThatEachReplaceTheLastState) {
  announcer.start("speak");
  announcer.sayState({"VFO B"});
  announcer.sayFrequency("one");
  announcer.sayFrequency("two");
  announcer.say("Mode?");
  // The message went out at once; "VFO B" and "one" still wait for service.
  EXPECT_EQ(lines(), (std::vector<std::string>{"Mode?"}));
  events.service();
  // "two" came within 500 ms of "one", so it stays pending through this service.
  EXPECT_EQ(lines(), (std::vector<std::string>{"Mode?", "VFO B", "one"}));
  events.pause(1s);
  EXPECT_EQ(lines(), (std::vector<std::string>{"Mode?", "VFO B", "one", "two"}));
  using platform::Urgency;
  std::vector<Urgency> urgencies;
  for (const auto& a : machine.announcements()) urgencies.push_back(a.urgency);
  // "one" belongs to the state "VFO B" began; "two" is a newer state.
  EXPECT_EQ(urgencies, (std::vector<Urgency>{Urgency::kMessage, Urgency::kState,
                                             Urgency::kStateContinued, Urgency::kState}));
}

TEST_F(AnnouncerTest, AnnouncerThatCannotStartOrEndsIsReportedOnceAndSilenced) {
  machine.setAnnouncerStartFailure("Resource temporarily unavailable");
  announcer.start("speak");
  EXPECT_FALSE(announcer.on());
  EXPECT_EQ(announcer.takeProblem().value_or(""),
            "Announcer not started: Resource temporarily unavailable");
  EXPECT_FALSE(announcer.takeProblem());

  // A fresh machine, since the first one is set to refuse the start.
  platform::SimulatedMachine other{"/tmp", nullptr};
  Announcer dying{other};
  other.setAnnouncerEndsAfter(1);
  dying.start("speak");
  dying.say("first");
  // The machine takes one line: this second one is refused and switches announcing off, so the
  // third is not even offered.
  dying.say("second");
  dying.say("third");
  EXPECT_FALSE(dying.on());
  ASSERT_EQ(other.announcements().size(), 1u);
  EXPECT_EQ(dying.takeProblem().value_or(""),
            "Announcer stopped: the announcer ended (exit status 1)");
  EXPECT_FALSE(dying.takeProblem());
}

}  // namespace
}  // namespace core
