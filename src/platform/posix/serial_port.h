#pragma once
// The serial line to the radio: a tty device set raw at 4800 baud, 8 data bits, no
// parity, 2 stop bits, no flow control, with our own receive buffer. A line that hangs
// up (the far end of a pseudo-terminal closing) is silence, not an error.

#include <chrono>
#include <cstddef>
#include <string>
#include <string_view>

#include "platform/folder.h"
#include "platform/posix/wire_recorder.h"

namespace platform::posix {

class SerialPort {
 public:
  static constexpr std::size_t kBufferSize = 4096;

  SerialPort() = default;
  ~SerialPort() { close(); }
  SerialPort(const SerialPort&) = delete;
  SerialPort& operator=(const SerialPort&) = delete;

  // The device behind "com1" / "com2": $VARNEL_COM1 / $VARNEL_COM2, else /dev/ttyS0, S1.
  static std::string devicePath(int portDigit);

  Status open(const std::string& device);
  // Every byte written and read goes to the recorder too.
  void setRecorder(WireRecorder* recorder) { recorder_ = recorder; }
  void close();
  bool isOpen() const { return fd_ >= 0; }
  bool hungUp() const { return hungUp_; }
  // The descriptor to poll for input, or -1 when there is nothing to wait for.
  int pollFd() const { return isOpen() && !hungUp_ ? fd_ : -1; }

  // Sends what the device takes now and keeps the rest, in order, for flush(); lost on a
  // hung-up line.
  void write(std::string_view bytes);
  // Sends what it can of the kept output; returns how much is still kept. Output the
  // device has taken nothing of for three seconds is lost, as on a line that has hung up.
  std::size_t flush();
  // When the kept output is given up if the device takes nothing more before.
  std::chrono::steady_clock::time_point giveUpAt() const { return lastProgress_ + kGiveUpAfter; }
  // Takes what the device holds into the buffer, then counts the buffer.
  std::size_t waiting();
  // The buffer's count alone, the device left as it is.
  std::size_t buffered() const { return buffer_.size(); }
  std::string read(std::size_t n);

 private:
  // As long as a radio may take to answer: a line that takes nothing for longer is dead.
  static constexpr std::chrono::seconds kGiveUpAfter{3};

  void fill();
  void hangUp();

  int fd_ = -1;
  bool hungUp_ = false;
  std::chrono::steady_clock::time_point lastTry_{};
  std::string buffer_;
  WireRecorder* recorder_ = nullptr;
  std::string unsent_;  // written, not yet taken by the device
  std::chrono::steady_clock::time_point lastProgress_{};
};

}  // namespace platform::posix
