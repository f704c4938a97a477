#pragma once
// Runs a built program to its end and keeps what it wrote: standard output either on a
// pipe or on a pseudo-terminal (to see whether it touched the terminal), standard error
// on a pipe.

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "harness/child_start.h"

namespace harness {

struct Ran {
  int status = -1;  // as waitpid gives it
  std::string out;  // what reached standard output (the terminal's side, for onTerminal)
  std::string err;
  bool exited(int code) const { return WIFEXITED(status) && WEXITSTATUS(status) == code; }
};

struct RunOptions {
  bool onTerminal = false;        // standard input and output on a pseudo-terminal
  std::function<void()> inChild;  // runs in the child before exec (environment, user)
  std::chrono::milliseconds limit = std::chrono::seconds(10);
};

inline Ran runToEnd(const std::string& program, const std::vector<std::string>& args,
                    const RunOptions& options = {}) {
  Ran ran;
  int out[2] = {-1, -1}, err[2];
  if (pipe(err) != 0) return ran;
  int master = -1;
  pid_t pid;
  if (options.onTerminal) {
    winsize ws{25, 80, 0, 0};
    pid = forkpty(&master, nullptr, nullptr, &ws);
  } else {
    if (pipe(out) != 0) return ran;
    pid = fork();
  }
  if (pid == 0) {
    if (!options.onTerminal) {
      int null = open("/dev/null", O_RDONLY);
      dup2(null, 0);
      dup2(out[1], 1);
    }
    dup2(err[1], 2);
    if (options.inChild) options.inChild();
    std::vector<char*> argv;
    std::string path = program;
    argv.push_back(path.data());
    std::vector<std::string> copy = args;
    for (std::string& a : copy) argv.push_back(a.data());
    argv.push_back(nullptr);
    execv(path.c_str(), argv.data());
    childFails(path, 127);
  }
  close(err[1]);
  if (out[1] >= 0) close(out[1]);
  int outFd = options.onTerminal ? master : out[0];
  std::vector<pollfd> fds{{outFd, POLLIN, 0}, {err[0], POLLIN, 0}};
  std::string* into[] = {&ran.out, &ran.err};
  auto end = std::chrono::steady_clock::now() + options.limit;
  int open = 2;
  while (open > 0 && std::chrono::steady_clock::now() < end) {
    if (poll(fds.data(), fds.size(), 100) <= 0) continue;
    for (std::size_t i = 0; i < fds.size(); ++i) {
      if (fds[i].fd < 0 || !(fds[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
      char buf[4096];
      ssize_t n = read(fds[i].fd, buf, sizeof buf);
      if (n > 0) {
        into[i]->append(buf, static_cast<std::size_t>(n));
      } else {  // end, or EIO once the pseudo-terminal's last user has gone
        fds[i].fd = -1;
        --open;
      }
    }
  }
  if (open > 0) kill(pid, SIGKILL);
  waitpid(pid, &ran.status, 0);
  close(outFd);
  close(err[0]);
  return ran;
}

inline std::string binary(const std::string& name) { return std::string(VARNEL_BIN) + "/" + name; }

}  // namespace harness
