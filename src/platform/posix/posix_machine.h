#pragma once
// The machine on a real computer: the terminal through curses, the serial port through
// termios, waits through poll on the keyboard, the port, the network and a signal pipe, the
// monotonic clock, the working folder and fork/exec for child programs.

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/machine.h"
#include "platform/posix/announcer_pipe.h"
#include "platform/posix/key_decoder.h"
#include "platform/posix/serial_port.h"
#include "platform/posix/speech_dispatcher_link.h"
#include "platform/posix/tcp_server.h"
#include "platform/posix/wire_recorder.h"

namespace platform::posix {

class Terminal;

class PosixMachine : public Machine {
 public:
  struct Options {
    std::filesystem::path folder = ".";
    bool terminal = true;  // false: no screen and no keyboard (tests, tools)
  };

  // Throws std::runtime_error when the terminal cannot be used or the wire log asked for
  // by $VARNEL_WIRE_LOG cannot be written.
  PosixMachine();
  explicit PosixMachine(Options options);
  ~PosixMachine() override;

  // The command line, kept for starting the program afresh. Called from main.
  static void setArguments(int argc, char** argv);

  Micros now() override;
  LocalTime localTime() override;

  void waitForInput(Micros deadline) override;
  ScreenSize terminalSize() override;
  bool watchDescriptors(std::vector<WatchedDescriptor> descriptors) override {
    watched_ = std::move(descriptors);
    return true;
  }
  std::optional<KeyEvent> pollKey() override;
  bool terminationRequested() override;

  Status openSerial(int portDigit) override;
  void closeSerial() override;
  bool serialIsOpen() const override { return serial_.isOpen(); }
  void serialWrite(std::string_view bytes) override { serial_.write(bytes); }
  std::size_t serialBacklog() override { return serial_.flush(); }
  Micros serialSendingFor() override { return std::chrono::ceil<Micros>(serial_.sendingFor()); }
  std::size_t serialWaiting() override { return serial_.waiting(); }
  std::string serialRead(std::size_t n) override { return serial_.read(n); }
  bool serialGone() override;
  std::string serialDevice() override { return device_; }
  void setCrashFarewell(std::string_view bytes) override;

  Status listenTcp(const std::string& address, int port) override {
    return network_.listen(address, port);
  }
  int listeningPort() const override { return network_.port(); }
  void closeNetwork() override { network_.closeAll(); }
  std::optional<int> acceptConnection() override { return network_.accept(); }
  std::string readConnection(int connection, std::size_t maxBytes, bool& ended) override {
    return network_.read(connection, maxBytes, ended);
  }
  bool writeConnection(int connection, std::string_view bytes) override {
    return network_.write(connection, bytes, kConnectionOutputLimit);
  }
  void closeConnection(int connection) override { network_.close(connection); }

  std::optional<std::string> environment(const std::string& name) override;

  void beep() override;

  std::string locateInstaller() override;
  std::string locateShell(std::string_view configuredName) override;
  ChildResult runChild(const std::string& program, const std::vector<std::string>& args) override;

  Status startAnnouncer(const std::string& command) override;
  bool announce(std::string_view line, Urgency urgency) override {
    return announcer_ && announcer_->say(line, urgency);
  }
  std::string announcerProblem() override {
    return announcer_ ? announcer_->problem() : std::string();
  }

  [[noreturn]] void endProcess(int status) override;
  [[noreturn]] void restartProcess() override;

 private:
  // Moves what the keyboard has sent into the decoder; true when a key is ready.
  bool takeTerminalInput();
  void handleSignals();
  // The announcer says when the window becomes too small for the screen, and back.
  void sayTerminalSize();
  void restoreEverything();
  // The screen in use to the terminal.
  void render();

  std::unique_ptr<Terminal> terminal_;
  KeyDecoder decoder_;
  std::optional<KeyEvent> ready_;  // a key decoded ahead by a wait
  WireRecorder recorder_;          // outlives the port that records into it
  SerialPort serial_;
  std::string device_;
  TcpServer network_;
  AnnouncerPipe announcerPipe_;
  SpeechDispatcherLink speech_;
  AnnouncerOutput* announcer_ = nullptr;  // the one started
  bool saidTooSmall_ = false;
  std::vector<WatchedDescriptor> watched_;  // the program's own
};

}  // namespace platform::posix
