// The key scripts every component test is written in: named keys, nothing else unnamed,
// and a run that says where it stopped.

#include "harness/key_script.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

using namespace std::chrono_literals;
namespace keys = platform::keys;

TEST(KeyScript, NamedKeysAndTypedCharacters) {
  const std::vector<platform::KeyEvent> expected{keys::function(2),
                                                 keys::character('a'),
                                                 keys::character('.'),
                                                 keys::backspace,
                                                 keys::enter,
                                                 keys::function(10),
                                                 keys::esc,
                                                 keys::del,
                                                 keys::up(true)};
  EXPECT_EQ(harness::keysOf("{F2}a.{Bksp}{Enter}{F10}{Esc}{Del}{Up}"), expected);
}

TEST(KeyScript, AnUnknownNameOrAnUnnamedControlKeyIsRefused) {
  // "{Enter" lacks its closing brace, and {F11} is refused although {F10} is a known name. A raw
  // "\r" is refused even after ordinary characters, so a script has to spell it {Enter}.
  for (const char* script : {"{F11}", "{Enter", "12\r", "\x07", "\x1b"})
    EXPECT_THROW(harness::keysOf(script), std::invalid_argument) << script;
}

TEST(KeyScript, ARunThatStopsShortNamesTheStepItWaitedFor) {
  harness::VarnmainRun vm;
  vm.folder.copyFixture("installed");
  harness::KeyScript script(vm);
  script.idleThen("{F1}").when("No such prompt:", "a");
  ::testing::AssertionResult ran = script.runToEnd(10s);
  EXPECT_FALSE(ran);
  EXPECT_NE(std::string(ran.message()).find("step 3 of 3, waiting for \"No such prompt:\""),
            std::string::npos)
      << ran.message();
}

// Keys timed from a screen count from the first wait that shows it: each arrow that starts
// or resumes frequency tuning sends its step at that very moment, and Home, while paused,
// its restore.
TEST(KeyScript, KeysTimedFromAShownTextGoInAtTheirTimesAfterItFirstShows) {
  harness::VarnmainRun vm;
  vm.folder.copyFixture("installed");
  harness::KeyScript script(vm);
  const std::string statusShown = "Increment";  // drawn with the first status
  platform::Micros firstShown{-1};
  script.everyWait([&] {
    if (firstShown < 0us && vm.shows(statusShown)) firstShown = vm.machine.now();
  });
  platform::Micros startedAt{-1};
  script.timedFromShown(statusShown,
                        {{0us, keys::up(true)},
                         {250ms, keys::down(true)},  // pauses
                         {600ms, keys::up(true)},    // resumes
                         {700ms, keys::up(true)},    // pauses again
                         {900ms, keys::home(true)}},
                        [&](platform::Micros shownAt) { startedAt = shownAt; });
  ASSERT_TRUE(script.runToEnd(3s));
  ASSERT_GE(firstShown, 0us);
  EXPECT_EQ(startedAt, firstShown);

  std::vector<std::pair<platform::Micros, std::string>> tuning;
  for (const platform::WireEntry& e : vm.machine.wire())
    if (e.fromProgram && e.bytes.rfind("FA", 0) == 0)
      tuning.emplace_back(e.at - firstShown, e.bytes);
  const platform::Micros step = platform::loopPasses(200000 / 6);  // one a sixth of a second
  const std::vector<std::pair<platform::Micros, std::string>> expected{{0us, "FA00014250001;"},
                                                                       {step, "FA00014250002;"},
                                                                       {600ms, "FA00014250003;"},
                                                                       {900ms, "FA00014250000;"}};
  EXPECT_EQ(tuning, expected);
}

}  // namespace
