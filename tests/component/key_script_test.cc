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

}  // namespace
