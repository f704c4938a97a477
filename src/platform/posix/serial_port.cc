#include "platform/posix/serial_port.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <optional>

#include "platform/posix/line_settings.h"
#include "platform/posix/port_claim.h"
#include "platform/posix/port_problem.h"

namespace platform::posix {
namespace {

Status failure(const std::string& device, const std::string& reason, int code = 0) {
  return Status::failure(device + ": " + reason, code);
}

}  // namespace

std::string SerialPort::devicePath(int portDigit) {
  const char* variable = portDigit == 2 ? "VARNEL_COM2" : "VARNEL_COM1";
  if (const char* value = std::getenv(variable); value && *value) return value;
  return portDigit == 2 ? "/dev/ttyS1" : "/dev/ttyS0";
}

Status SerialPort::open(const std::string& device) {
  close();
  std::string handshakeError;
  std::optional<Handshake> handshake = handshakeFromEnvironment(handshakeError);
  if (!handshake) return Status::failure(handshakeError);
  int fd = ::open(device.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    int e = errno;
    return failure(device, openProblem(device, e), e);
  }
  if (int e = claimPort(fd); e != 0) {
    ::close(fd);
    return failure(device, openProblem(device, e), e);
  }
  auto refuse = [&](const std::string& reason, int e) {
    releasePort(fd);
    ::close(fd);
    return failure(device, reason, e);
  };
  termios t{};
  if (tcgetattr(fd, &t) != 0) return refuse(std::strerror(errno), errno);
  setLine(t, *handshake);
  if (tcsetattr(fd, TCSANOW, &t) != 0) return refuse(std::strerror(errno), errno);
  termios back{};
  if (tcgetattr(fd, &back) != 0) return refuse(std::strerror(errno), errno);
  if (const char* wrong = wrongSetting(back, *handshake)) return refuse(wrong, 0);
  // RTS and DTR on, as the radio's interface expects; a pseudo-terminal has no such lines.
  int lines = TIOCM_RTS | TIOCM_DTR;
  ::ioctl(fd, TIOCMBIS, &lines);
  fd_ = fd;
  hungUp_ = false;
  buffer_.clear();
  return Status::success();
}

void SerialPort::close() {
  if (fd_ >= 0) {
    releasePort(fd_);
    ::close(fd_);
  }
  fd_ = -1;
  hungUp_ = false;
  buffer_.clear();
  unsent_.clear();
  lineFree_ = {};
}

void SerialPort::hangUp() {
  hungUp_ = true;
  unsent_.clear();
}

void SerialPort::fill() {
  // A device that has hung up stays gone: one that comes back is a new device to open.
  if (fd_ < 0 || hungUp_) return;
  char chunk[512];
  while (buffer_.size() < kBufferSize) {
    std::size_t room = std::min(sizeof chunk, kBufferSize - buffer_.size());
    ssize_t n = ::read(fd_, chunk, room);
    if (n > 0) {
      buffer_.append(chunk, static_cast<std::size_t>(n));
      if (recorder_) recorder_->record("out", std::string_view(chunk, static_cast<std::size_t>(n)));
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    // With VMIN and VTIME 0 a tty reads 0 bytes when nothing waits, and a pty whose far
    // end has gone reads 0 too: poll tells the two apart. A would-block read with data
    // promised (POLLIN) is no hang-up either.
    if (n == 0 || (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))) {
      pollfd p{fd_, POLLIN, 0};
      bool closed = ::poll(&p, 1, 0) > 0 && (p.revents & (POLLHUP | POLLERR | POLLNVAL));
      if (closed && (n == 0 || !(p.revents & POLLIN))) hangUp();
      return;
    }
    // EIO and the like: the line has hung up.
    hangUp();
    return;
  }
}

std::size_t SerialPort::waiting() {
  fill();
  return buffer_.size();
}

std::string SerialPort::read(std::size_t n) {
  n = std::min(n, buffer_.size());
  std::string taken = buffer_.substr(0, n);
  buffer_.erase(0, n);
  return taken;
}

void SerialPort::write(std::string_view bytes) {
  if (fd_ < 0 || hungUp_ || bytes.empty()) return;
  if (unsent_.empty()) lastProgress_ = std::chrono::steady_clock::now();
  unsent_.append(bytes);
  flush();
}

std::size_t SerialPort::pacedRoom(std::chrono::steady_clock::time_point now) {
  // A real port counts what its driver still holds; a pseudo-terminal says 0. Behind the
  // count is no less line time than that.
  int queued = 0;
  if (::ioctl(fd_, TIOCOUTQ, &queued) == 0 && queued > 0)
    lineFree_ = std::max(lineFree_, now + kCharacterTime * queued);
  auto ahead = std::max(lineFree_ - now, std::chrono::steady_clock::duration::zero());
  if (ahead > kAhead) return 0;
  return static_cast<std::size_t>((kCharacterTime + kAhead - ahead) / kCharacterTime);
}

std::size_t SerialPort::flush() {
  if (fd_ < 0 || hungUp_) unsent_.clear();
  while (!unsent_.empty()) {
    auto now = std::chrono::steady_clock::now();
    std::size_t room = std::min(pacedRoom(now), unsent_.size());
    if (room == 0) break;  // the pace holds the rest
    ssize_t n = ::write(fd_, unsent_.data(), room);
    if (n > 0) {
      if (recorder_)
        recorder_->record("in", std::string_view(unsent_).substr(0, static_cast<std::size_t>(n)));
      unsent_.erase(0, static_cast<std::size_t>(n));
      lineFree_ = std::max(lineFree_, now) + kCharacterTime * n;
      lastProgress_ = now;
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n == 0 || errno == EAGAIN || errno == EWOULDBLOCK) break;  // full: the rest waits
    hangUp();                                                      // EIO and the like
  }
  if (!unsent_.empty() && std::chrono::steady_clock::now() >= giveUpAt()) unsent_.clear();
  return unsent_.size();
}

std::optional<std::chrono::steady_clock::time_point> SerialPort::pacedUntil() const {
  auto at = lineFree_ - kAhead;
  if (unsent_.empty() || at <= std::chrono::steady_clock::now()) return std::nullopt;
  return at;
}

std::chrono::steady_clock::duration SerialPort::sendingFor() const {
  if (fd_ < 0 || hungUp_) return std::chrono::steady_clock::duration::zero();
  auto ahead = std::max(lineFree_ - std::chrono::steady_clock::now(),
                        std::chrono::steady_clock::duration::zero());
  return ahead + kCharacterTime * static_cast<long>(unsent_.size());
}

}  // namespace platform::posix
