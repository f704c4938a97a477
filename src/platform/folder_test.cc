/*
 * Runs Folder on a real temporary directory, so that matching, replacing and failing are checked
 * through the file system itself. put plants files directly, with an exact spelling, and the tests
 * then reach them through Folder, often under another spelling. The last two tests provoke write
 * errors with a file size limit and with /dev/full.
 */
#include "platform/folder.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <cstring>

#include <fstream>

namespace platform {
namespace {

class FolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp writes the chosen name over the X's, so this has to be a writable array and not a
    // pointer to a literal.
    char pattern[] = "/tmp/varnel-folder-XXXXXX";
    root = mkdtemp(pattern);
  }
  void TearDown() override { std::filesystem::remove_all(root); }
  void put(const std::string& name, const std::string& bytes) {
    std::ofstream(root / name, std::ios::binary) << bytes;
  }
  std::filesystem::path root;
};

TEST_F(FolderTest, NamesMatchIgnoringCase) {
  put("varnmain.def", "x");
  Folder f(root);
  EXPECT_TRUE(f.exists("VARNMAIN.DEF"));
  EXPECT_EQ(f.resolve("VARNMAIN.DEF"), "varnmain.def");
  EXPECT_EQ(f.length("Varnmain.Def"), 1u);
  ASSERT_TRUE(f.write("VARNMAIN.DEF", "abc"));
  EXPECT_EQ(f.list(), std::vector<std::string>{"varnmain.def"});  // written in place
  std::string bytes;
  ASSERT_TRUE(f.read("varnMAIN.def", bytes));
  EXPECT_EQ(bytes, "abc");
}

TEST_F(FolderTest, NewFilesKeepTheirSpelling) {
  Folder f(root);
  ASSERT_TRUE(f.write("DEFAULT.MRY", "abc"));
  // Asked of the file system directly, because f.exists would accept any spelling.
  EXPECT_TRUE(std::filesystem::exists(root / "DEFAULT.MRY"));
  EXPECT_FALSE(f.exists("OTHER.MRY"));
  EXPECT_FALSE(f.length("OTHER.MRY").has_value());
}

TEST_F(FolderTest, RecordsAreWrittenInPlace) {
  put("A.MRY", "0123456789");
  Folder f(root);
  // Offsets count from 0, so the bytes 3, 4 and 5 are replaced and the length stays 10.
  ASSERT_TRUE(f.writeAt("a.mry", 3, "xyz"));
  std::string bytes;
  ASSERT_TRUE(f.read("A.MRY", bytes));
  EXPECT_EQ(bytes, "012xyz6789");
  EXPECT_FALSE(f.writeAt("missing.mry", 0, "x"));
}

TEST_F(FolderTest, WholeFileWriteReplacesAndShrinks) {
  put("A.MRY", std::string(700, 'x'));
  Folder f(root);
  // The new contents are 20 bytes shorter; a length of 680 shows that no tail of the old file
  // remains.
  ASSERT_TRUE(f.write("A.MRY", std::string(680, 'y')));
  EXPECT_EQ(f.length("A.MRY"), 680u);
}

TEST_F(FolderTest, RemoveAndRename) {
  put("A.MRY", "a");
  put("B.MRY", "b");
  Folder f(root);
  ASSERT_TRUE(f.rename("a.mry", "B.MRY"));
  std::string bytes;
  ASSERT_TRUE(f.read("B.MRY", bytes));
  EXPECT_EQ(bytes, "a");
  EXPECT_FALSE(f.exists("A.MRY"));
  ASSERT_TRUE(f.remove("b.mry"));
  EXPECT_TRUE(f.list().empty());
  EXPECT_FALSE(f.remove("b.mry"));
}

TEST_F(FolderTest, NamesThatLeaveTheFolderAreRefused) {
  Folder f(root);
  // "../x", ".." and ".hidden" fail on the leading dot, "/etc/passwd" and "a/b" on the separator,
  // and "" for being empty.
  for (const char* name : {"../x", "/etc/passwd", "a/b", "..", ".hidden", ""}) {
    EXPECT_FALSE(Folder::validName(name)) << name;
    EXPECT_FALSE(f.write(name, "x")) << name;
  }
}

// A limit on file size stops a write part way for root as for anyone: the old contents
// stay, no half-written file is left beside them, and the reason is given.
TEST_F(FolderTest, AFailedWriteKeepsTheOldContentsAndSaysWhy) {
  put("A.MRY", "old");
  Folder f(root);
  rlimit before{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &before), 0);
  // Only the soft limit is lowered. The hard limit stays, so the process may raise the soft one
  // again afterwards.
  rlimit small = before;
  // Four bytes of the new contents fit before the limit stops the write, so the temporary file
  // exists and is part written when the failure comes.
  small.rlim_cur = 4;
  auto oldHandler = signal(SIGXFSZ, SIG_IGN);  // a write past the limit then fails with EFBIG
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  Status s = f.write("A.MRY", "new contents, longer than the limit");
  // The limit holds for the whole process, so it is lifted before the checks, whose output may
  // itself go to a file.
  setrlimit(RLIMIT_FSIZE, &before);
  signal(SIGXFSZ, oldHandler);
  EXPECT_FALSE(s);
  EXPECT_NE(s.message.find("A.MRY"), std::string::npos) << s.message;
  EXPECT_NE(s.message.find(std::strerror(EFBIG)), std::string::npos) << s.message;
  std::string bytes;
  ASSERT_TRUE(f.read("A.MRY", bytes));
  EXPECT_EQ(bytes, "old");
  EXPECT_EQ(f.list(), std::vector<std::string>{"A.MRY"});
}

TEST_F(FolderTest, AFullDiskIsReported) {
  if (!std::filesystem::exists("/dev/full")) GTEST_SKIP();
  // /dev/full takes no bytes: writing a record into it must fail, not report success.
  std::filesystem::create_symlink("/dev/full", root / "FULL.MRY");
  // writeAt opens the link's target and so reaches the device. write would not: it fills an
  // ordinary temporary file and renames that over the link.
  Folder f(root);
  EXPECT_FALSE(f.writeAt("FULL.MRY", 0, "abc"));
}

}  // namespace
}  // namespace platform
