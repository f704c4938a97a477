#pragma once
// The programs' own wire log ($VARNEL_WIRE_LOG), for an operator to send with a report:
// every chunk of bytes to and from the radio with its time, in ts940sim's log form. It
// must never slow the line: lines are kept in memory and written out in one piece when
// the program waits, at most once a second, and whenever the port closes or the program
// ends or hands the terminal over. The file is appended to, so a restart or the
// installer run from varnmain adds to it; each run's times count from its own start.

#include <chrono>
#include <string>
#include <string_view>

#include "platform/folder.h"

namespace platform::posix {

class WireRecorder {
 public:
  WireRecorder() = default;
  ~WireRecorder();
  WireRecorder(const WireRecorder&) = delete;
  WireRecorder& operator=(const WireRecorder&) = delete;

  // Opens the file named by $VARNEL_WIRE_LOG; success and no log when it is unset.
  Status openFromEnvironment();
  Status open(const std::string& path);
  bool active() const { return fd_ >= 0; }

  // direction: "in" (to the radio) or "out" (from it).
  void record(std::string_view direction, std::string_view bytes);
  // At a wait: writes what is kept if a second has passed since the last write.
  void writeIfDue();
  void writeNow();

 private:
  using Clock = std::chrono::steady_clock;
  static constexpr auto kWriteEvery = std::chrono::seconds(1);

  int fd_ = -1;
  std::string kept_;
  Clock::time_point start_ = Clock::now();
  Clock::time_point lastWrite_ = start_;
};

}  // namespace platform::posix
