#pragma once
// The serial line to the radio: a tty device set raw at 4800 baud, 8 data bits, no
// parity, 2 stop bits, no flow control, with our own receive buffer. A device that hangs
// up or fails (a USB adapter unplugged, the far end of a pseudo-terminal closing) is gone
// for good: nothing more passes until it is opened again.

#include <chrono>
#include <cstddef>
#include <optional>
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

  // Sends what the line's pace and the device allow now and keeps the rest, in order, for
  // flush(); lost on a hung-up line.
  void write(std::string_view bytes);
  // Sends what it can of the kept output; returns how much is still kept. Output the
  // device has taken nothing of for three seconds is lost, as on a line that has hung up.
  std::size_t flush();
  // When the kept output is given up if the device takes nothing more before.
  std::chrono::steady_clock::time_point giveUpAt() const { return lastProgress_ + kGiveUpAfter; }
  // While kept output is held by the line's pace rather than by a full device: when the
  // pace lets the next character go. Polling for room would end at once then.
  std::optional<std::chrono::steady_clock::time_point> pacedUntil() const;
  // How long the line still needs to send everything written, kept output included.
  std::chrono::steady_clock::duration sendingFor() const;
  // Takes what the device holds into the buffer, then counts the buffer.
  std::size_t waiting();
  // The buffer's count alone, the device left as it is.
  std::size_t buffered() const { return buffer_.size(); }
  // Takes from the buffer alone: what came since waiting() stays new for the next wait,
  // which would not wake for bytes taken in here behind the caller's count.
  std::string read(std::size_t n);

 private:
  // As long as a radio may take to answer: a line that takes nothing for longer is dead.
  static constexpr std::chrono::seconds kGiveUpAfter{3};
  // 4800 baud, 11 bits a character.
  static constexpr std::chrono::nanoseconds kCharacterTime{11'000'000'000LL / 4800};
  // A device takes kilobytes before it holds a writer; whatever it holds goes out after
  // everything written later can be taken back. So no more than this much line time is
  // handed to it beyond the character being sent.
  static constexpr std::chrono::milliseconds kAhead{100};

  // How many characters the pace lets go now.
  std::size_t pacedRoom(std::chrono::steady_clock::time_point now);

  void fill();
  void hangUp();

  int fd_ = -1;
  bool hungUp_ = false;
  std::string buffer_;
  WireRecorder* recorder_ = nullptr;
  std::string unsent_;  // written, not yet taken by the device
  std::chrono::steady_clock::time_point lastProgress_{};
  // When the line has sent everything handed to the device, by its pace (or by the
  // device's own count where it keeps one).
  std::chrono::steady_clock::time_point lineFree_{};
};

}  // namespace platform::posix
