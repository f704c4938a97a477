/*
 * Turns configured names into program paths and runs a program to its end. Both locate functions
 * fall back on findOnPath, which takes the PATH directories in order and searches each with
 * findInDirectory; an empty string means nothing was found. runProgram forks, learns through a
 * pipe whether exec worked, and takes the wait status as the program's own only if it did.
 */
#include "platform/posix/child_process.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace platform::posix {
namespace {

namespace fs = std::filesystem;

constexpr const char* kInstallerName = "varninst";
// Extensions a DOS configuration may carry that name nothing here.
constexpr std::string_view kDosExtensions[] = {".EXE", ".COM", ".BAT"};

// An empty file is no program, however its mode bits are set.
bool executableFile(const fs::path& p) {
  struct stat st {};
  // stat follows symbolic links, so a link to a program counts; a directory is ruled out even
  // though its execute bit may be set.
  return ::stat(p.c_str(), &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0 &&
         ::access(p.c_str(), X_OK) == 0;
}

bool sameIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    auto lower = [](char c) {
      return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

std::string_view trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\0'))
    s.remove_suffix(1);
  return s;
}

// The name without a DOS extension, or nothing when it has none.
std::string_view withoutDosExtension(std::string_view name) {
  for (std::string_view ext : kDosExtensions) {
    // Strictly longer, so a bare ".EXE" is not cut down to an empty name. "BASH.EXE" has 8
    // characters and gives its first 4, "BASH".
    if (name.size() > ext.size() && sameIgnoringCase(name.substr(name.size() - ext.size()), ext)) {
      return name.substr(0, name.size() - ext.size());
    }
  }
  return {};
}

std::string findInDirectory(const fs::path& dir, std::string_view name) {
  // The exact spelling wins where names differ only in case; otherwise the first match the
  // directory happens to list is taken. A directory that cannot be read sets ec and counts as
  // holding nothing.
  if (executableFile(dir / std::string(name))) return (dir / std::string(name)).string();
  std::error_code ec;
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    const fs::path& entry = it->path();
    if (sameIgnoringCase(entry.filename().string(), name) && executableFile(entry)) {
      return entry.string();
    }
  }
  return {};
}

}  // namespace

std::string findOnPath(std::string_view name) {
  if (name.empty() || name.find('/') != std::string_view::npos) return {};
  const char* path = std::getenv("PATH");
  std::string_view rest = path ? path : "/usr/local/bin:/usr/bin:/bin";
  while (true) {
    std::size_t colon = rest.find(':');
    std::string_view dir = rest.substr(0, colon);
    // An empty PATH element stands for the current directory, as it does in a shell.
    if (std::string found = findInDirectory(dir.empty() ? "." : fs::path(dir), name);
        !found.empty()) {
      return found;
    }
    if (colon == std::string_view::npos) return {};
    rest.remove_prefix(colon + 1);
  }
}

std::string locateInstaller() {
  std::error_code ec;
  fs::path self = fs::read_symlink("/proc/self/exe", ec);
  if (!ec && executableFile(self.parent_path() / kInstallerName)) {
    return (self.parent_path() / kInstallerName).string();
  }
  fs::path here = fs::current_path(ec);
  if (!ec && executableFile(here / kInstallerName)) return (here / kInstallerName).string();
  return findOnPath(kInstallerName);
}

std::string locateShell(std::string_view configuredName) {
  std::string_view name = trim(configuredName);
  std::string_view base = withoutDosExtension(name);
  // A name without a DOS extension has an empty base, which never equals "COMMAND"; "command.com"
  // gets here through its base.
  if (name.empty() || sameIgnoringCase(name, "COMMAND") || sameIgnoringCase(base, "COMMAND")) {
    const char* shell = std::getenv("SHELL");
    return shell && *shell ? shell : "/bin/sh";
  }
  if (name.find('/') != std::string_view::npos) {
    return executableFile(fs::path(name)) ? std::string(name) : std::string();
  }
  // The whole name goes first, so a file really called tool.bat is preferred to tool.
  if (std::string found = findOnPath(name); !found.empty()) return found;
  if (!base.empty()) return findOnPath(base);
  return {};
}

ChildResult runProgram(const std::string& program, const std::vector<std::string>& args) {
  ChildResult result;
  int report[2];
  // Close-on-exec makes the pipe a yes-or-no answer: a successful exec closes the child's end and
  // the parent reads 0 bytes, while a failed one leaves time to send errno. The parent must close
  // its own writing end before reading, or the read would never end.
  if (pipe2(report, O_CLOEXEC) != 0) {
    result.message = program + ": " + std::strerror(errno);
    return result;
  }
  std::vector<std::string> words;
  words.push_back(program);
  words.insert(words.end(), args.begin(), args.end());
  std::vector<char*> argv;
  // These pointers lead into the strings of words, which must not grow or change from here on.
  for (auto& w : words) argv.push_back(w.data());
  argv.push_back(nullptr);

  struct sigaction ignore {
  }, oldInt{}, oldQuit{};
  sigemptyset(&ignore.sa_mask);
  ignore.sa_handler = SIG_IGN;
  // Ignored before the fork, so that there is no moment at which Ctrl-C reaches the parent while
  // the child runs.
  sigaction(SIGINT, &ignore, &oldInt);
  sigaction(SIGQUIT, &ignore, &oldQuit);

  pid_t pid = fork();
  if (pid == 0) {
    struct sigaction dfl {};
    sigemptyset(&dfl.sa_mask);
    dfl.sa_handler = SIG_DFL;
    // An ignored signal stays ignored across exec, so without this the program could not be
    // interrupted.
    for (int sig : {SIGINT, SIGQUIT, SIGPIPE, SIGTERM, SIGHUP}) sigaction(sig, &dfl, nullptr);
    ::close(report[0]);
    if (program.find('/') != std::string::npos) {
      execv(program.c_str(), argv.data());
    } else {
      execvp(program.c_str(), argv.data());
    }
    int e = errno;
    ssize_t ignored = ::write(report[1], &e, sizeof e);
    (void)ignored;
    // _exit leaves out the exit handlers and stdio buffers the child inherited from the parent.
    _exit(127);
  }
  int forkError = errno;
  ::close(report[1]);
  if (pid < 0) {
    ::close(report[0]);
    sigaction(SIGINT, &oldInt, nullptr);
    sigaction(SIGQUIT, &oldQuit, nullptr);
    result.message = program + ": " + std::strerror(forkError);
    return result;
  }
  int execError = 0;
  ssize_t got;
  do {
    got = ::read(report[0], &execError, sizeof execError);
  } while (got < 0 && errno == EINTR);
  ::close(report[0]);

  int status = 0;
  // A child whose exec failed is reaped here too, before its error is reported, so no zombie
  // remains.
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  sigaction(SIGINT, &oldInt, nullptr);
  sigaction(SIGQUIT, &oldQuit, nullptr);

  if (got == static_cast<ssize_t>(sizeof execError)) {
    result.message = program + ": " + std::strerror(execError);
    return result;
  }
  result.started = true;
  // Death by a signal is given as 128 plus its number, as shells do: SIGTERM, 15, becomes 143.
  if (WIFEXITED(status))
    result.exitCode = WEXITSTATUS(status);
  else if (WIFSIGNALED(status))
    result.exitCode = 128 + WTERMSIG(status);
  return result;
}

}  // namespace platform::posix
