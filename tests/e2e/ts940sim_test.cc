// The ts940sim program on a real pseudo-terminal: the link, its refusal to overwrite, the
// pace of its replies, its panel pipe, and its cleaning up.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "harness/ts940sim_process.h"

namespace {

using namespace harness;

namespace fs = std::filesystem;

class Ts940Sim : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = freshFolder();
    ASSERT_FALSE(folder_.empty());
    link_ = (folder_ / "radio").string();
  }
  void TearDown() override { fs::remove_all(folder_); }
  fs::path folder_;
  std::string link_;
};

TEST_F(Ts940Sim, AnswersThroughTheLinkAndRemovesItOnExit) {
  std::string log = (folder_ / "wire.log").string();
  {
    SimProcess sim({"--link", link_, "--instant", "--log", log});
    ASSERT_TRUE(sim.ready()) << sim.stderrText();
    EXPECT_NE(sim.stderrText().find(link_), std::string::npos);
    ASSERT_TRUE(fs::is_symlink(link_));
    {
      LinkClient client(link_);
      ASSERT_TRUE(client.isOpen());
      client.send("fa;");
      EXPECT_EQ(client.read(14), "FA00014250000;");
    }
    // A client closing the line does not hang the radio up.
    LinkClient again(link_);
    again.send("i");
    again.send("d;");
    EXPECT_EQ(again.read(6), "ID003;");
    int status = sim.stop();
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  }
  EXPECT_FALSE(fs::exists(fs::symlink_status(link_)));
  std::ifstream in(log);
  std::stringstream text;
  text << in.rdbuf();
  EXPECT_NE(text.str().find(" in  fa;"), std::string::npos) << text.str();
  EXPECT_NE(text.str().find(" out FA00014250000;"), std::string::npos) << text.str();
}

TEST_F(Ts940Sim, ReplacesAStaleLinkButNeverAFile) {
  fs::create_symlink("/nonexistent/tty", link_);
  {
    SimProcess sim({"--link", link_, "--instant"});
    ASSERT_TRUE(sim.ready()) << sim.stderrText();
    EXPECT_NE(fs::read_symlink(link_), fs::path("/nonexistent/tty"));
  }
  { std::ofstream(link_) << "keep me"; }
  SimProcess refused({"--link", link_});
  ASSERT_TRUE(refused.waitForExit());
  EXPECT_TRUE(WIFEXITED(refused.status()) && WEXITSTATUS(refused.status()) != 0);
  refused.readStderrUntil("\n", std::chrono::seconds(1));
  EXPECT_NE(refused.stderrText().find("not a symbolic link"), std::string::npos)
      << refused.stderrText();
  std::ifstream in(link_);
  std::string kept;
  std::getline(in, kept);
  EXPECT_EQ(kept, "keep me");
}

TEST_F(Ts940Sim, RepliesLeaveAtTheLinesPace) {
  SimProcess sim({"--link", link_, "--id", "004"});
  ASSERT_TRUE(sim.ready()) << sim.stderrText();
  LinkClient client(link_);
  auto start = std::chrono::steady_clock::now();
  client.send("if;");
  std::string status = client.read(38);
  auto took = std::chrono::steady_clock::now() - start;
  EXPECT_EQ(status, "IF0001425000000000+000000000020000000;");
  // 38 characters of 11 bits at 4800 baud take 87 ms.
  EXPECT_GE(took, std::chrono::milliseconds(60));
}

// Each message is logged as it begins to leave: the second of two replies asked for at
// once after the first has left.
TEST_F(Ts940Sim, TheLogTimesEachMessageAsItBeginsToLeave) {
  std::string log = (folder_ / "wire.log").string();
  SimProcess sim({"--link", link_, "--log", log});
  ASSERT_TRUE(sim.ready()) << sim.stderrText();
  LinkClient client(link_);
  client.send("fa;fb;");
  EXPECT_EQ(client.read(28), "FA00014250000;FB00007050000;");
  std::ifstream in(log);
  std::string line;
  std::vector<std::pair<double, std::string>> out;
  while (std::getline(in, line))
    if (std::size_t at = line.find(" out "); at != std::string::npos)
      out.emplace_back(std::stod(line.substr(0, at)), line.substr(at + 5));
  ASSERT_EQ(out.size(), 2u);
  EXPECT_EQ(out[0].second, "FA00014250000;");
  EXPECT_EQ(out[1].second, "FB00007050000;");
  // 14 characters of 11 bits at 4800 baud: 32 ms.
  EXPECT_GE(out[1].first - out[0].first, 0.032);
}

// Commands come in no faster than the line carries them, instant replies or not: a
// hundred "ai0;" written at once are taken over 0.9 s, never ahead of 4800 baud. Counted
// from when they were written, so that a read made late by a loaded machine is no fault.
TEST_F(Ts940Sim, TakesCommandsInAtTheLinesPace) {
  using Clock = std::chrono::steady_clock;
  std::string log = (folder_ / "wire.log").string();
  SimProcess sim({"--link", link_, "--instant", "--log", log});
  ASSERT_TRUE(sim.ready()) << sim.stderrText();
  // The log counts from the simulator's start, which came before its ready line.
  Clock::time_point readyAt = Clock::now();
  LinkClient client(link_);
  std::string commands;
  for (int i = 0; i < 100; ++i) commands += "ai0;";
  Clock::time_point writtenAt = Clock::now();
  client.send(commands + "id;");
  EXPECT_EQ(client.read(6, std::chrono::seconds(10)), "ID003;");
  sim.stop();
  // In the log's time the line started no earlier than this.
  const double lineStart = std::chrono::duration<double>(writtenAt - readyAt).count();

  std::ifstream in(log);
  std::string line, taken;
  while (std::getline(in, line)) {
    std::istringstream fields(line);
    double at = 0;
    std::string direction, bytes;
    fields >> at >> direction >> bytes;
    if (direction != "in") continue;
    taken += bytes;
    // 11 bits at 4800 baud: 2.29 ms a character, each taken only once it has fully come
    // in. The simulator counts whole microseconds (2291), a little ahead of the exact time.
    double arrived = (at - lineStart) / 0.002291 + 1;
    EXPECT_LE(static_cast<double>(taken.size()), arrived)
        << line << " (line started at " << lineStart << ")";
  }
  EXPECT_EQ(taken, commands + "id;");
}

TEST_F(Ts940Sim, PanelPipeChangesTheRadioWhileItRuns) {
  std::string panel = (folder_ / "panel").string();
  {
    SimProcess sim({"--link", link_, "--instant", "--panel", panel});
    ASSERT_TRUE(sim.ready()) << sim.stderrText();
    struct stat st {};
    ASSERT_EQ(stat(panel.c_str(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
    LinkClient client(link_);
    client.send("ai1;");
    EXPECT_EQ(client.read(38).substr(0, 13), "IF00014250000");
    // Two writers one after the other: the pipe outlives its first writer.
    { std::ofstream(panel) << "freq a 3700000\n"; }
    EXPECT_EQ(client.read(38).substr(0, 13), "IF00003700000");
    { std::ofstream(panel) << "wiggle\nturn a +2 50\n"; }
    EXPECT_EQ(client.read(76),
              "IF0000370001000000+000000100020000000;IF0000370002000000+000000100020000000;");
    sim.readStderrUntil("wiggle", std::chrono::seconds(2));
    EXPECT_NE(sim.stderrText().find("unknown panel word: wiggle"), std::string::npos);
  }
  EXPECT_FALSE(fs::exists(panel)) << "the pipe it made is removed";
}

// A writer that leaves off the last line end still means its last line.
TEST_F(Ts940Sim, ALastPanelLineWithoutALineEndIsTakenWhenItsWriterCloses) {
  std::string panel = (folder_ / "panel").string();
  std::string input = (folder_ / "input").string();
  { std::ofstream(input) << "freq b 3500000"; }
  SimProcess sim({"--link", link_, "--instant", "--panel", panel}, input);
  ASSERT_TRUE(sim.ready()) << sim.stderrText();
  LinkClient client(link_);
  // Standard input's last line, taken once the simulator has come to its end.
  std::string fb;
  for (int i = 0; i < 100 && fb != "FB00003500000;"; ++i) {
    client.send("fb;");
    fb = client.read(14);
  }
  EXPECT_EQ(fb, "FB00003500000;");
  client.send("ai1;");
  EXPECT_EQ(client.read(38).substr(0, 2), "IF");
  { std::ofstream(panel) << "freq a 3700000"; }
  EXPECT_EQ(client.read(38).substr(0, 13), "IF00003700000");
  // The pipe still takes lines after that.
  { std::ofstream(panel) << "dial a +1\nfreq a 7000000"; }
  std::string two = client.read(76);
  EXPECT_EQ(two.size() == 76 ? two.substr(38, 13) : two, "IF00007000000");
}

TEST_F(Ts940Sim, ALogThatCannotBeWrittenIsReportedOnceAndTheRadioGoesOn) {
  SimProcess sim({"--link", link_, "--instant", "--log", "/dev/full"});
  ASSERT_TRUE(sim.ready()) << sim.stderrText();
  LinkClient client(link_);
  for (int i = 0; i < 3; ++i) {
    client.send("id;");
    EXPECT_EQ(client.read(6), "ID003;");
  }
  sim.stop();
  sim.readAllStderr();
  const std::string& err = sim.stderrText();
  const std::string said = "ts940sim: cannot write the log /dev/full: ";
  std::size_t first = err.find(said);
  ASSERT_NE(first, std::string::npos) << err;
  EXPECT_EQ(err.find(said, first + said.size()), std::string::npos) << err;
}

TEST_F(Ts940Sim, HangupEndsTheLine) {
  std::string panel = (folder_ / "panel").string();
  SimProcess sim({"--link", link_, "--instant", "--panel", panel});
  ASSERT_TRUE(sim.ready()) << sim.stderrText();
  { std::ofstream(panel) << "hangup\n"; }
  ASSERT_TRUE(sim.waitForExit());
  EXPECT_FALSE(fs::exists(fs::symlink_status(link_)));
}

}  // namespace
