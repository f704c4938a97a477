/*
 * Runs AnnouncerPipe against real shell commands, because what matters is how it behaves towards a
 * live child. The child keeps its own time, so whatever it brings about, such as a filled file or
 * a noticed exit, is polled for through eventually instead of being checked once. The fixture
 * gives each test a directory and removes it afterwards.
 */
#include "platform/posix/announcer_pipe.h"

#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

namespace platform::posix {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

struct AnnouncerPipeTest : ::testing::Test {
  fs::path dir = fs::temp_directory_path() / ("varnel-announce-" + std::to_string(getpid()));
  void SetUp() override { fs::create_directories(dir); }
  void TearDown() override { fs::remove_all(dir); }
  std::string contents(const fs::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  // Polls for a condition a child process brings about, for at most ten seconds.
  template <typename F>
  bool eventually(F f) {
    // f is called once more after the loop, so it must answer the same when asked again. writeLine
    // does: once the end is noted it keeps returning false.
    for (int i = 0; i < 1000 && !f(); ++i) std::this_thread::sleep_for(10ms);
    return f();
  }
};

TEST_F(AnnouncerPipeTest, LinesReachTheProgramsInputAndItsOutputGoesNowhere) {
  fs::path file = dir / "said.txt";
  AnnouncerPipe pipe;
  ASSERT_TRUE(pipe.start("cat >> '" + file.string() + "'; echo on-the-screen; echo err >&2"));
  EXPECT_TRUE(pipe.writeLine("14.250 MHz USB"));
  EXPECT_TRUE(pipe.writeLine("Split on"));
  pipe.close();
  EXPECT_TRUE(eventually([&] { return contents(file) == "14.250 MHz USB\nSplit on\n"; }))
      << contents(file);
}

TEST_F(AnnouncerPipeTest, ACommandThatCannotRunIsSeenAsEnded) {
  AnnouncerPipe pipe;
  ASSERT_TRUE(pipe.start("no-such-announcer-program-here"));
  EXPECT_TRUE(eventually([&] { return !pipe.writeLine("hello"); }));
  EXPECT_EQ(pipe.problem(), "the announcer command could not be run");
  EXPECT_FALSE(pipe.writeLine("again"));
}

TEST_F(AnnouncerPipeTest, AnAnnouncerThatDiesIsSeenAsEnded) {
  AnnouncerPipe pipe;
  ASSERT_TRUE(pipe.start("read line; exit 3"));
  pipe.writeLine("one");
  EXPECT_TRUE(eventually([&] { return !pipe.writeLine("two"); }));
  // Timing decides whether the exit status is seen or only a pipe nobody reads, so the check is
  // for a word both messages contain.
  EXPECT_NE(pipe.problem().find("announcer"), std::string::npos) << pipe.problem();
}

TEST_F(AnnouncerPipeTest, AnAnnouncerThatDoesNotReadNeverHoldsTheWriterUp) {
  AnnouncerPipe pipe;
  ASSERT_TRUE(pipe.start("sleep 5"));
  // With its newline a line is 201 bytes, so 2000 of them make 402,000.
  std::string line(200, 'x');
  // Far more than a pipe holds: the writes that do not fit are dropped, none waits.
  for (int i = 0; i < 2000; ++i) EXPECT_TRUE(pipe.writeLine(line));
  EXPECT_TRUE(pipe.running());
}

}  // namespace
}  // namespace platform::posix
