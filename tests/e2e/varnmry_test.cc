// The built varnmry in a temporary working folder: what an operator types, what the
// shell sees (exit status, standard output and error) and the files left behind.

#include <fcntl.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

// Runs the real varnmry in a fresh folder holding a copy of the fixture's DEFAULT.MRY and judges
// it by exit status, captured output and the files it leaves. The programs are started through
// run(), which hands over input and collects both outputs by way of files in .streams. Runs within
// one test share the folder, so a later run sees what an earlier one wrote; separate tests share
// nothing.
extern char** environ;

namespace {

namespace fs = std::filesystem;

std::string contentsOf(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

struct Outcome {
  // Stays -1 when the program could not be started or was ended by a signal. An exit status lies
  // in 0 to 255, so -1 can't be mistaken for one.
  int status = -1;
  std::string out;
  std::string err;
};

class VarnmryProgram : public testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "varnmry-e2e-XXXXXX").string();
    // mkdtemp writes the chosen name over the X's in place, so folder_ can be set from pattern
    // only after it.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    folder_ = pattern;
    fs::copy_file(fs::path(VARNEL_FIXTURES) / "installed" / "DEFAULT.MRY", folder_ / "DEFAULT.MRY");
    fs::create_directory(folder_ / ".streams");
  }
  void TearDown() override { fs::remove_all(folder_); }

  // Runs varnmry in the folder with input on its standard input.
  Outcome run(std::vector<std::string> args, const std::string& input = "") {
    fs::path streams = folder_ / ".streams";
    { std::ofstream(streams / "in", std::ios::binary) << input; }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, (streams / "in").c_str(), O_RDONLY, 0);
    // Files rather than pipes let the parent wait first and read afterwards: no full pipe can
    // block the child. O_TRUNC keeps a longer output of an earlier run from showing behind a
    // shorter one.
    posix_spawn_file_actions_addopen(&actions, 1, (streams / "out").c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, (streams / "err").c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addchdir_np(&actions, folder_.c_str());
    std::string program = std::string(VARNEL_BIN) + "/varnmry";
    // argv points into program and args, which both outlive the spawn, and ends with the null
    // pointer that posix_spawn needs.
    std::vector<char*> argv{program.data()};
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    Outcome outcome;
    pid_t pid = 0;
    int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // posix_spawn returns its error number. ASSERT_ macros can't be used in a function that
    // returns a value, hence ADD_FAILURE and a return with status still -1.
    if (spawned != 0) {
      ADD_FAILURE() << "cannot start " << program;
      return outcome;
    }
    int wstatus = 0;
    waitpid(pid, &wstatus, 0);
    outcome.status = WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : -1;
    outcome.out = contentsOf(streams / "out");
    outcome.err = contentsOf(streams / "err");
    return outcome;
  }

  fs::path folder_;
};

TEST_F(VarnmryProgram, TradesAListWithChirpAndBack) {
  Outcome exported = run({"export", "default", "-o", "hf.csv"});
  ASSERT_EQ(exported.status, 0) << exported.err;
  EXPECT_EQ(contentsOf(folder_ / "hf.csv").substr(0, 9), "Location,");

  Outcome imported = run({"import", "hf.csv", "HF"});
  ASSERT_EQ(imported.status, 0) << imported.err;
  EXPECT_EQ(imported.out, "HF.MRY: 36 channels written, 4 empty\n");
  EXPECT_EQ(contentsOf(folder_ / "HF.MRY"), contentsOf(folder_ / "DEFAULT.MRY"));

  // From a pipe, as from a download: CHIRP's own 18-column list.
  Outcome piped = run({"import", "-", "SIXTY"}, contentsOf(fs::path(VARNEL_FIXTURES) / "chirp" /
                                                           "us-60m-dial-18-columns.csv"));
  ASSERT_EQ(piped.status, 0) << piped.err;
  Outcome shown = run({"show", "sixty"});
  ASSERT_EQ(shown.status, 0);
  const std::string firstLines = "00    empty\n01    5.330.50 USB\n02    5.346.50 USB\n";
  EXPECT_EQ(shown.out.substr(0, firstLines.size()), firstLines);
}

TEST_F(VarnmryProgram, ExitStatusesAndNothingChangedOnRefusal) {
  std::string before = contentsOf(folder_ / "DEFAULT.MRY");
  // Status 2 answers a command line that isn't understood, 1 a proper request that fails.
  EXPECT_EQ(run({}).status, 2);
  EXPECT_EQ(run({"frobnicate"}).status, 2);
  EXPECT_EQ(run({"show", "NOSUCH"}).status, 1);

  Outcome bad = run({"import", "-", "DEFAULT", "--replace"},
                    "Location,Frequency,Mode\n1,7.05,CW\n2,146.52,FM\n");
  EXPECT_EQ(bad.status, 1);
  EXPECT_NE(bad.err.find("standard input, line 3, column 2: frequency 146.520000 MHz is out"),
            std::string::npos)
      << bad.err;
  EXPECT_EQ(contentsOf(folder_ / "DEFAULT.MRY"), before);

  Outcome kept = run({"import", "-", "DEFAULT"}, "Location,Frequency,Mode\n1,7.05,CW\n");
  EXPECT_EQ(kept.status, 1);
  EXPECT_EQ(contentsOf(folder_ / "DEFAULT.MRY"), before);
  Outcome replaced =
      run({"import", "-", "DEFAULT", "--replace"}, "Location,Frequency,Mode\n1,7.05,CW\n");
  EXPECT_EQ(replaced.status, 0) << replaced.err;
  // A record is 17 bytes, so channel 01 starts at 1 x 17 = 17.
  EXPECT_EQ(contentsOf(folder_ / "DEFAULT.MRY").substr(17, 17), "01   7.050.00 CW ");

  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder_))
    names.push_back(entry.path().filename());
  // A directory is listed in no set order. The exact list also catches any leftover temporary
  // file.
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{".streams", "DEFAULT.MRY"}));

  Outcome version = run({"--version"});
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.out.substr(0, 8), "varnmry ");
}

}  // namespace
