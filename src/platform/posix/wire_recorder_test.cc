/*
 * Checks the wire log through the file it leaves: what record holds back, what writeNow and the
 * destructor add, and how the environment variable chooses the file. The fixture gives the tests a
 * path of their own and clears away both file and variable afterwards.
 */
#include "platform/posix/wire_recorder.h"

#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

namespace platform::posix {
namespace {

namespace fs = std::filesystem;

class WireRecorderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test programs that run at the same time out of each other's file.
    path_ = fs::temp_directory_path() / ("varnel-wire-" + std::to_string(getpid()) + ".log");
    fs::remove(path_);
  }
  void TearDown() override {
    fs::remove(path_);
    unsetenv("VARNEL_WIRE_LOG");
  }
  std::string logText() const {
    std::ifstream in(path_);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  fs::path path_;
};

TEST_F(WireRecorderTest, LinesAreKeptUntilWrittenAndThenAppendedInTheSimulatorsForm) {
  std::ofstream(path_) << "   0.100000 in  id;\n";  // an earlier run's
  {
    WireRecorder log;
    ASSERT_TRUE(log.open(path_.string()).ok);
    log.record("in", "id;");
    log.record("out", "ID003;\r");
    // An empty chunk leaves no line: the pattern below has room for a single out line.
    log.record("out", "");
    log.writeIfDue();  // well within a second of the start: still kept
    EXPECT_EQ(logText(), "   0.100000 in  id;\n");
    log.writeNow();
    // Any time below one second passes. The carriage return is expected as the four characters
    // \x0d, so that a chunk stays on one line.
    const std::regex written(
        R"(   0\.100000 in  id;\n   0\.\d{6} in  id;\n   0\.\d{6} out ID003;\\x0d\n)");
    EXPECT_TRUE(std::regex_match(logText(), written)) << logText();
    log.record("in", "if;");
  }
  // What was kept at the end is written too.
  EXPECT_NE(logText().find(" in  if;\n"), std::string::npos) << logText();
}

TEST_F(WireRecorderTest, TheEnvironmentNamesTheFileOrNone) {
  unsetenv("VARNEL_WIRE_LOG");
  WireRecorder none;
  EXPECT_TRUE(none.openFromEnvironment().ok);
  EXPECT_FALSE(none.active());

  setenv("VARNEL_WIRE_LOG", path_.c_str(), 1);
  WireRecorder log;
  EXPECT_TRUE(log.openFromEnvironment().ok);
  EXPECT_TRUE(log.active());
  EXPECT_TRUE(fs::exists(path_));

  // The folder is missing, so opening fails even for root, which a mere lack of permission would
  // not stop.
  setenv("VARNEL_WIRE_LOG", "/nonexistent-folder/wire.log", 1);
  WireRecorder refused;
  Status status = refused.openFromEnvironment();
  EXPECT_FALSE(status.ok);
  EXPECT_EQ(
      status.message,
      "VARNEL_WIRE_LOG: cannot write /nonexistent-folder/wire.log: No such file or directory");
  EXPECT_FALSE(refused.active());
}

}  // namespace
}  // namespace platform::posix
