// Hamlib's rigctl, model 2011 (TS-940S) at 4800 baud, drives ts940sim through its link:
// a program written by others against the real radio reads and sets what it expects.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "harness/ts940sim_process.h"

namespace {

using namespace harness;

namespace fs = std::filesystem;

// Finds rigctl along PATH, where an empty entry means the current directory, and runs it once per
// command against a simulator on a link in a fresh folder. An empty result makes SetUp skip the
// test. Each run is a new process, so what one call sets and a later one reads back is held by the
// simulator, and the order of the calls matters.
std::string rigctlPath() {
  const char* path = std::getenv("PATH");
  std::stringstream dirs(path ? path : "");
  std::string dir;
  while (std::getline(dirs, dir, ':')) {
    fs::path candidate = fs::path(dir.empty() ? "." : dir) / "rigctl";
    if (access(candidate.c_str(), X_OK) == 0) return candidate.string();
  }
  return {};
}

class Rigctl : public ::testing::Test {
 protected:
  void SetUp() override {
    rigctl_ = rigctlPath();
    if (rigctl_.empty()) GTEST_SKIP() << "rigctl is not installed (Debian: libhamlib-utils)";
    folder_ = freshFolder();
    ASSERT_FALSE(folder_.empty());
    link_ = (folder_ / "radio").string();
    log_ = (folder_ / "wire.log").string();
  }
  void TearDown() override {
    // TearDown runs after a skipped SetUp too, when no folder has been made.
    if (!folder_.empty()) fs::remove_all(folder_);
  }

  // One rigctl run; its standard output, one answer a line.
  std::string rigctl(const std::string& commands) {
    // The commands stay unquoted so that the shell splits them into arguments. A set prints
    // nothing, so its effect shows in later reads and in the wire log.
    std::string line =
        "'" + rigctl_ + "' -m 2011 -r '" + link_ + "' -s 4800 " + commands + " 2>/dev/null";
    std::FILE* p = popen(line.c_str(), "r");
    if (!p) return "popen failed";
    std::string out;
    char buf[256];
    while (std::size_t n = std::fread(buf, 1, sizeof buf, p)) out.append(buf, n);
    pclose(p);
    return out;
  }

  std::string wireLog() {
    std::ifstream in(log_);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }

  std::string rigctl_;
  fs::path folder_;
  std::string link_;
  std::string log_;
};

TEST_F(Rigctl, ReadsAndSetsFrequencyModeVfoSplitAndPtt) {
  SimProcess sim({"--link", link_, "--log", log_});
  ASSERT_TRUE(sim.ready()) << sim.stderrText();

  EXPECT_EQ(rigctl("f"), "14250000\n");
  EXPECT_EQ(rigctl("F 7100000"), "");
  EXPECT_EQ(rigctl("f"), "7100000\n");

  EXPECT_EQ(rigctl("V VFOB"), "");
  EXPECT_EQ(rigctl("v"), "VFOB\n");
  EXPECT_EQ(rigctl("m").substr(0, 4), "LSB\n");
  // VFO B is in use here, so AM goes to it and VFO A stays in USB, as the last two answers show.
  EXPECT_EQ(rigctl("M AM 0"), "");
  EXPECT_EQ(rigctl("m").substr(0, 3), "AM\n");

  EXPECT_EQ(rigctl("V VFOA"), "");
  EXPECT_EQ(rigctl("s").substr(0, 2), "0\n");
  EXPECT_EQ(rigctl("S 1 VFOB"), "");
  EXPECT_EQ(rigctl("s").substr(0, 2), "1\n");

  EXPECT_EQ(rigctl("T 1"), "");
  EXPECT_EQ(rigctl("t"), "1\n");
  EXPECT_EQ(rigctl("T 0"), "");
  EXPECT_EQ(rigctl("t"), "0\n");

  std::string log = wireLog();
  for (const char* command : {"FA00007100000;", "FN1;", "MD5;", "FN0;", "SP1;", "TX;", "RX;"})
    EXPECT_NE(log.find(command), std::string::npos) << command << " not on the wire:\n" << log;

  // The radio itself: VFO A 7.100.00 USB in use, split on, receiving; VFO B in AM.
  LinkClient client(link_);
  client.send("if;");
  EXPECT_EQ(client.read(38), "IF0000710000000000+000000100020010000;");
  // Besides the frequency, the mode digit goes from 2 (USB) to 5 (AM) and the VFO digit after it
  // from 0 to 1, while the split digit stays 1. The 38 characters are one whole IF answer with its
  // semicolon, so fn1; must send back nothing of its own.
  client.send("fn1;if;");
  EXPECT_EQ(client.read(38), "IF0000705000000000+000000100051010000;");
}

}  // namespace
