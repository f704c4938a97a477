// The command line of every program: --help and --version answer on standard output,
// anything else is refused with the usage on standard error and status 2 before the
// terminal is touched; the manual pages render cleanly and document what --help names.

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <regex>
#include <set>

#include "harness/program_run.h"
#include "harness/varnmain_terminal.h"

namespace {

using namespace harness;

namespace fs = std::filesystem;

// Runs the built programs as child processes and checks exit status, standard output and standard
// error separately, then checks the manual page sources in VARNEL_MAN, both through groff and as
// text. The last test joins the two by searching each page for the options and variables found in
// that program's live --help. A name added to this list therefore needs a binary, a page of the
// same name, and see-also lines between that page and varnmain's.
const char* const kPrograms[] = {"varnmain", "varninst", "ts940sim", "varnmry", "varnspot"};

TEST(CommandLine, HelpAndVersionAnswerOnStandardOutput) {
  for (const char* name : kPrograms) {
    SCOPED_TRACE(name);
    Ran help = runToEnd(binary(name), {"--help"});
    EXPECT_TRUE(help.exited(0)) << help.status;
    // rfind from position 0 can match only at the very start, so nothing may come before the usage
    // line.
    EXPECT_EQ(help.out.rfind(std::string("usage: ") + name, 0), 0u) << help.out;
    EXPECT_NE(help.out.find(std::string(name) + "(1)"), std::string::npos) << help.out;
    EXPECT_EQ(help.err, "");

    Ran version = runToEnd(binary(name), {"--version"});
    EXPECT_TRUE(version.exited(0)) << version.status;
    EXPECT_EQ(version.out, std::string(name) + " " + VARNEL_VERSION + "\n");
    EXPECT_EQ(version.err, "");
  }
}

TEST(CommandLine, ThePlainProgramsNameTheirFilesAndEnvironment) {
  for (const char* name : {"varnmain", "varninst"}) {
    SCOPED_TRACE(name);
    Ran help = runToEnd(binary(name), {"--help"});
    for (const char* word : {"VARNMAIN.DEF", "scanmems.def", "VARNEL_COM1", "VARNEL_COM2"}) {
      EXPECT_NE(help.out.find(word), std::string::npos) << word << "\n" << help.out;
    }
  }
}

// Run on a pseudo-terminal: a program that set the terminal up would have written its
// escape sequences there.
TEST(CommandLine, AnythingElseIsRefusedBeforeTheTerminalIsTouched) {
  fs::path folder = freshFolder();
  struct Case {
    const char* name;
    std::vector<std::string> args;
  };
  // The ts940sim rows that name a link put it inside the folder, so a run that got as far as
  // making it would fail the emptiness check below. Port 99999 is above 65535, the highest TCP
  // port.
  const Case cases[] = {
      {"varnmain", {"--bogus"}},
      {"varnmain", {"radio"}},
      {"varninst", {"-x"}},
      {"ts940sim", {"--link", (folder / "radio").string(), "--speed", "9600"}},
      {"ts940sim", {"--id", "005", "--link", (folder / "radio").string()}},
      {"ts940sim", {}},
      {"varnmry", {"--bogus"}},
      {"varnmry", {"import", "list.csv"}},
      {"varnspot", {}},
      {"varnspot", {"dxc.example.org"}},
      {"varnspot", {"dxc.example.org:99999", "W1AW"}},
      {"varnspot", {"dxc.example.org", "W1AW", "--rig"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " " + (c.args.empty() ? "" : c.args[0]));
    // Environment and working directory change in the child alone. A chdir that fails ends it with
    // 126, which cannot be mistaken for the expected 2, so no program runs in the wrong folder.
    Ran ran = runToEnd(binary(c.name), c.args, {.onTerminal = true, .inChild = [&] {
                                                  setenv("TERM", "xterm-256color", 1);
                                                  if (chdir(folder.c_str()) != 0) _exit(126);
                                                }});
    EXPECT_TRUE(ran.exited(2)) << ran.status;
    EXPECT_EQ(ran.out, "");
    EXPECT_NE(ran.err.find(std::string("usage: ") + c.name), std::string::npos) << ran.err;
  }
  // Nothing was made: no link, no working files.
  EXPECT_TRUE(fs::is_empty(folder));
  fs::remove_all(folder);
}

// In a page \-\-help stands for --help; without the replacement the searches for option names
// would miss it.
std::string pageSource(const std::string& name) {
  std::string text = readFile(fs::path(VARNEL_MAN) / (name + ".1"));
  // groff's escaped minus is a plain minus to a reader.
  return std::regex_replace(text, std::regex(R"(\\-)"), "-");
}

TEST(ManualPages, EveryPageRendersWithoutWarnings) {
  std::set<std::string> pages;
  for (const auto& entry : fs::directory_iterator(VARNEL_MAN)) {
    if (entry.path().extension() != ".1") continue;
    pages.insert(entry.path().stem().string());
    SCOPED_TRACE(entry.path().string());
    // -ww turns on groff's warnings, -z drops the formatted page and 2>&1 sends the messages into
    // the pipe, so whatever is read back is a complaint.
    std::string command = "groff -man -Tutf8 -ww -z '" + entry.path().string() + "' 2>&1";
    std::FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string warnings;
    char buf[512];
    while (std::size_t n = std::fread(buf, 1, sizeof buf, pipe)) warnings.append(buf, n);
    int status = pclose(pipe);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    EXPECT_EQ(warnings, "");
    std::string source = readFile(entry.path());
    for (const char* section : {".SH NAME", ".SH SYNOPSIS", ".SH DESCRIPTION"}) {
      EXPECT_NE(source.find(section), std::string::npos) << section;
    }
  }
  // The loop above sees only pages that exist; a program without one is caught here.
  for (const char* name : kPrograms) EXPECT_TRUE(pages.count(name)) << name << ".1 is missing";
}

// varnmain's page leads to every other program's, and each of those back to it.
TEST(ManualPages, SeeAlsoJoinsVarnmainToEveryOtherProgram) {
  // Gives the text from the heading to the end of the page. Without the heading it gives an empty
  // string, so the name check fails with its own message, where substr at npos would throw.
  auto seeAlso = [](const std::string& name) {
    std::string page = pageSource(name);
    std::size_t at = page.find(".SH SEE ALSO");
    return at == std::string::npos ? std::string() : page.substr(at);
  };
  auto names = [](const std::string& section, const std::string& program) {
    return section.find(".BR " + program + " (1)") != std::string::npos;
  };
  const std::string hub = seeAlso("varnmain");
  for (const char* name : kPrograms) {
    if (std::string(name) == "varnmain") continue;
    EXPECT_TRUE(names(hub, name)) << "varnmain(1) does not name " << name << "(1)";
    EXPECT_TRUE(names(seeAlso(name), "varnmain")) << name << "(1) does not name varnmain(1)";
  }
}

TEST(ManualPages, DocumentEveryOptionAndVariableThatHelpNames) {
  // An option ends at the first character that is not a lower-case letter, so --dry-run would be
  // looked up as --dry; VARNEL_COM1 is taken whole, digit included.
  const std::regex named(R"((--[a-z]+|VARNEL_[A-Z0-9_]+))");
  for (const char* name : kPrograms) {
    SCOPED_TRACE(name);
    std::string help = runToEnd(binary(name), {"--help"}).out;
    std::string page = pageSource(name);
    EXPECT_NE(page.find(std::string("\"varnel ") + VARNEL_VERSION + "\""), std::string::npos)
        << "the page names another version";
    for (std::sregex_iterator it(help.begin(), help.end(), named), end; it != end; ++it) {
      EXPECT_NE(page.find(it->str()), std::string::npos) << it->str();
    }
  }
}

}  // namespace
