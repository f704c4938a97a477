/*
 * Appends a timed log of wire traffic to a file, if one is open. record only adds lines to kept_,
 * which spares the caller a disk write each time; writeIfDue passes them on once kWriteEvery has
 * gone by, and the destructor writes the rest.
 */
#include "platform/posix/wire_recorder.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "platform/wire_log_format.h"

namespace platform::posix {

WireRecorder::~WireRecorder() {
  writeNow();
  if (fd_ >= 0) ::close(fd_);
}

Status WireRecorder::openFromEnvironment() {
  const char* path = std::getenv("VARNEL_WIRE_LOG");
  // An unset or empty variable means no log, which counts as success.
  if (!path || !*path) return Status::success();
  return open(path);
}

Status WireRecorder::open(const std::string& path) {
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0666);
  if (fd < 0) {
    int e = errno;
    return Status::failure("VARNEL_WIRE_LOG: cannot write " + path + ": " + std::strerror(e), e);
  }
  // The old log is closed only once the new one is open, so a failed open leaves it running.
  if (fd_ >= 0) ::close(fd_);
  fd_ = fd;
  return Status::success();
}

void WireRecorder::record(std::string_view direction, std::string_view bytes) {
  if (fd_ < 0 || bytes.empty()) return;
  auto at = std::chrono::duration_cast<Micros>(Clock::now() - start_);
  kept_ += wireLogLine(at, direction, bytes);
  kept_ += '\n';
}

void WireRecorder::writeIfDue() {
  if (!kept_.empty() && Clock::now() - lastWrite_ >= kWriteEvery) writeNow();
}

void WireRecorder::writeNow() {
  lastWrite_ = Clock::now();
  std::string_view left = kept_;
  while (fd_ >= 0 && !left.empty()) {
    ssize_t n = ::write(fd_, left.data(), left.size());
    if (n > 0) {
      // A write may take just part; the view moves on while kept_ stays whole.
      left.remove_prefix(static_cast<std::size_t>(n));
    } else if (n < 0 && errno == EINTR) {
      continue;
    } else {
      // A full disk: the log stops, the program goes on.
      ::close(fd_);
      fd_ = -1;
    }
  }
  // Cleared after a failure too. With fd_ at -1 record then adds nothing, so the memory does not
  // grow.
  kept_.clear();
}

}  // namespace platform::posix
