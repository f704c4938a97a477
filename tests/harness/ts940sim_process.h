#pragma once
// Runs the built ts940sim on a link in a fresh temporary folder, for the end-to-end tests
// of the simulator, and speaks to it through the link as a serial client would.

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace harness {

inline std::filesystem::path freshFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "ts940sim-XXXXXX").string();
  char* made = mkdtemp(pattern.data());
  return made ? std::filesystem::path(made) : std::filesystem::path();
}

inline std::string simulatorPath() { return std::string(VARNEL_BIN) + "/ts940sim"; }

// A running ts940sim; stopped with SIGTERM when it goes out of scope.
class SimProcess {
 public:
  // Starts it and waits (up to five seconds) for its "ready" line. Standard input is
  // the file `input` (/dev/null unless told).
  explicit SimProcess(const std::vector<std::string>& args,
                      const std::string& input = "/dev/null") {
    int err[2];
    if (pipe(err) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
      int in = open(input.c_str(), O_RDONLY);
      dup2(in, 0);
      dup2(err[1], 2);
      close(err[0]);
      std::vector<char*> argv;
      std::string program = simulatorPath();
      argv.push_back(program.data());
      std::vector<std::string> copy = args;
      for (std::string& a : copy) argv.push_back(a.data());
      argv.push_back(nullptr);
      execv(program.c_str(), argv.data());
      _exit(127);
    }
    close(err[1]);
    errFd_ = err[0];
    readStderrUntil("ready", std::chrono::seconds(5));
  }
  ~SimProcess() {
    stop();
    if (errFd_ >= 0) close(errFd_);
  }
  SimProcess(const SimProcess&) = delete;
  SimProcess& operator=(const SimProcess&) = delete;

  // SIGTERM and wait; returns the exit status as waitpid gives it.
  int stop() {
    if (pid_ > 0) {
      kill(pid_, SIGTERM);
      waitpid(pid_, &status_, 0);
      pid_ = -1;
    }
    return status_;
  }
  // Waits for the program to end by itself (up to five seconds).
  bool waitForExit() {
    for (int i = 0; i < 500 && pid_ > 0; ++i) {
      if (waitpid(pid_, &status_, WNOHANG) == pid_)
        pid_ = -1;
      else
        usleep(10000);
    }
    return pid_ < 0;
  }
  int status() const { return status_; }
  const std::string& stderrText() const { return stderr_; }
  bool ready() const { return stderr_.find("ready") != std::string::npos; }

  // After stop(): everything it wrote.
  void readAllStderr() { readStderrUntil(std::string(1, '\0'), std::chrono::seconds(2)); }

  void readStderrUntil(const std::string& word, std::chrono::milliseconds limit) {
    auto end = std::chrono::steady_clock::now() + limit;
    while (errFd_ >= 0 && stderr_.find(word) == std::string::npos) {
      auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
          end - std::chrono::steady_clock::now());
      if (left.count() <= 0) break;
      pollfd p{errFd_, POLLIN, 0};
      if (poll(&p, 1, static_cast<int>(left.count())) <= 0) break;
      char buf[512];
      ssize_t n = read(errFd_, buf, sizeof buf);
      if (n <= 0) break;
      stderr_.append(buf, static_cast<std::size_t>(n));
    }
  }

 private:
  pid_t pid_ = -1;
  int errFd_ = -1;
  int status_ = -1;
  std::string stderr_;
};

// The client side of the link: raw, 4800 baud, 8 data bits, 2 stop bits.
class LinkClient {
 public:
  explicit LinkClient(const std::string& path) {
    fd_ = open(path.c_str(), O_RDWR | O_NOCTTY);
    if (fd_ < 0) return;
    termios t{};
    tcgetattr(fd_, &t);
    cfmakeraw(&t);
    t.c_cflag |= CLOCAL | CREAD | CSTOPB;
    cfsetispeed(&t, B4800);
    cfsetospeed(&t, B4800);
    tcsetattr(fd_, TCSANOW, &t);
    tcflush(fd_, TCIOFLUSH);
  }
  ~LinkClient() {
    if (fd_ >= 0) close(fd_);
  }
  LinkClient(const LinkClient&) = delete;
  LinkClient& operator=(const LinkClient&) = delete;
  bool isOpen() const { return fd_ >= 0; }

  void send(const std::string& text) {
    if (write(fd_, text.data(), text.size()) < 0) return;
  }
  // Reads until n characters have come or the time limit has passed.
  std::string read(std::size_t n, std::chrono::milliseconds limit = std::chrono::seconds(3)) {
    std::string got;
    auto end = std::chrono::steady_clock::now() + limit;
    while (got.size() < n) {
      auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
          end - std::chrono::steady_clock::now());
      if (left.count() <= 0) break;
      pollfd p{fd_, POLLIN, 0};
      if (poll(&p, 1, static_cast<int>(left.count())) <= 0) break;
      char buf[256];
      ssize_t k = ::read(fd_, buf, std::min(sizeof buf, n - got.size()));
      if (k <= 0) break;
      got.append(buf, static_cast<std::size_t>(k));
    }
    return got;
  }

 private:
  int fd_ = -1;
};

}  // namespace harness
