#include "platform/posix/announcer_pipe.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>

namespace platform::posix {

namespace {
// Longer lines are cut: a pipe takes up to PIPE_BUF bytes whole or not at all.
constexpr std::size_t kLongestLine = 1000;
}  // namespace

AnnouncerPipe::~AnnouncerPipe() { close(); }

Status AnnouncerPipe::start(const std::string& command) {
  close();
  problem_.clear();
  int fds[2];
  if (pipe2(fds, O_CLOEXEC) != 0) return Status::failure(std::strerror(errno), errno);
  pid_t pid = fork();
  if (pid < 0) {
    int e = errno;
    ::close(fds[0]);
    ::close(fds[1]);
    return Status::failure(std::strerror(e), e);
  }
  if (pid == 0) {
    struct sigaction dfl {};
    sigemptyset(&dfl.sa_mask);
    dfl.sa_handler = SIG_DFL;
    for (int sig : {SIGINT, SIGQUIT, SIGPIPE, SIGTERM, SIGHUP, SIGWINCH})
      sigaction(sig, &dfl, nullptr);
    // Its own process group: a Ctrl-C meant for Shell's program leaves it speaking.
    setpgid(0, 0);
    int null = ::open("/dev/null", O_WRONLY);
    dup2(fds[0], 0);
    if (null >= 0) {
      dup2(null, 1);
      dup2(null, 2);
      if (null > 2) ::close(null);
    }
    execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  ::close(fds[0]);
  fd_ = fds[1];
  pid_ = pid;
  fcntl(fd_, F_SETFL, fcntl(fd_, F_GETFL) | O_NONBLOCK);
  return Status::success();
}

void AnnouncerPipe::noteEnded(int status) {
  pid_ = -1;
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  if (WIFEXITED(status) && WEXITSTATUS(status) == 127) {
    problem_ = "the announcer command could not be run";
  } else if (WIFEXITED(status)) {
    problem_ = "the announcer ended (exit status " + std::to_string(WEXITSTATUS(status)) + ")";
  } else if (WIFSIGNALED(status)) {
    problem_ = std::string("the announcer ended (") + strsignal(WTERMSIG(status)) + ")";
  } else {
    problem_ = "the announcer ended";
  }
}

bool AnnouncerPipe::running() {
  if (fd_ < 0 || pid_ < 0) return false;
  int status = 0;
  pid_t got = waitpid(pid_, &status, WNOHANG);
  if (got == pid_) {
    noteEnded(status);
    return false;
  }
  return true;
}

bool AnnouncerPipe::writeLine(std::string_view line) {
  if (!running()) return false;
  std::string whole(line.substr(0, kLongestLine));
  whole += '\n';
  ssize_t n;
  do {
    n = ::write(fd_, whole.data(), whole.size());
  } while (n < 0 && errno == EINTR);
  if (n < 0 && errno == EPIPE) {
    // It closed its input; it may still be finishing, so wait for it briefly elsewhere.
    int status = 0;
    if (waitpid(pid_, &status, WNOHANG) == pid_) {
      noteEnded(status);
    } else {
      ::close(fd_);
      fd_ = -1;
      pid_ = -1;
      problem_ = "the announcer stopped reading";
    }
    return false;
  }
  return true;  // written whole, or dropped on a full pipe
}

void AnnouncerPipe::close() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  if (pid_ > 0) {
    // Reap it if it has already gone; one still speaking finishes on its own.
    int status = 0;
    waitpid(pid_, &status, WNOHANG);
  }
  pid_ = -1;
}

}  // namespace platform::posix
