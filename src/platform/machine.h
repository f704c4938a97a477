#pragma once
// The machine seam: everything varnmain and varninst do to the world goes through here.
// Two implementations: the posix machine (terminal, termios, poll, fork/exec) and the
// simulated machine of the tests (virtual clock, in-process radio, scripted keys).

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/announcement.h"
#include "platform/folder.h"
#include "platform/full_screen.h"
#include "platform/key_event.h"
#include "platform/time.h"
#include "platform/video.h"

namespace platform {

struct ChildResult {
  bool started = false;  // false: the program could not be run at all
  int exitCode = 0;
  std::string message;  // why it could not be started
};

// One of a program's own descriptors (a socket it opened) for a wait to watch.
struct WatchedDescriptor {
  int fd = -1;
  bool forWriting = false;  // also ready when it can take more output
};

class Machine {
 public:
  explicit Machine(std::filesystem::path folder) : folder_(std::move(folder)) {}
  virtual ~Machine() = default;
  Machine(const Machine&) = delete;
  Machine& operator=(const Machine&) = delete;

  Video& video() { return video_; }
  Folder& folder() { return folder_; }

  // A program that uses the room of a larger terminal draws on fullScreen() in place of
  // video() once it has called useFullScreen(); the wait shows that one then. Its size is
  // the program's to keep to terminalSize(), what the terminal has now (80 x 25 where
  // there is none); a resize ends a wait.
  FullScreen& fullScreen() { return fullScreen_; }
  void useFullScreen() { fullScreenInUse_ = true; }
  bool fullScreenInUse() const { return fullScreenInUse_; }
  virtual ScreenSize terminalSize() { return {}; }

  // --- time ---
  virtual Micros now() = 0;  // monotonic
  virtual LocalTime localTime() = 0;
  // The time on now() at which the wall clock next begins a new second, so that an idle
  // program wakes just in time to show it.
  virtual Micros nextWallSecond() { return now() + 1s - now() % 1s; }

  // --- waiting and keys ---
  // Shows the shown page, then blocks until new input may have arrived (a key, serial
  // bytes, a resize, a termination signal) or until the deadline on now(). This is the
  // only place where time passes on the simulated machine.
  virtual void waitForInput(Micros deadline) = 0;
  // A wait also ends when one of these is ready to read (or, forWriting, to write); each
  // call replaces the list. False where the machine cannot watch them (the simulated
  // one): the program must look at them on its own then.
  virtual bool watchDescriptors(std::vector<WatchedDescriptor> descriptors) {
    (void)descriptors;
    return false;
  }
  // The next decoded keystroke, if one has arrived. Never blocks.
  virtual std::optional<KeyEvent> pollKey() = 0;
  // SIGTERM, SIGHUP, SIGINT or SIGQUIT has arrived.
  virtual bool terminationRequested() = 0;

  // --- serial port ("com1", "com2") ---
  virtual Status openSerial(int portDigit) = 0;
  virtual void closeSerial() = 0;
  virtual bool serialIsOpen() const = 0;
  // Sends what the port takes at once and keeps the rest, in order; never blocks. Writes
  // to a closed or hung-up port are lost.
  virtual void serialWrite(std::string_view bytes) = 0;
  // Characters written that a full output buffer has not taken yet. A writer waits until
  // there are none (Events::writeSerial), as a real port holds it; meanwhile a wait ends
  // when the port takes more.
  virtual std::size_t serialBacklog() = 0;
  // How long the line still needs to send everything written: a reply's time-out counts
  // from when its command is out.
  virtual Micros serialSendingFor() = 0;
  // Characters waiting in the receive buffer (at least 1024 are kept).
  virtual std::size_t serialWaiting() = 0;
  // Takes up to n characters from the receive buffer.
  virtual std::string serialRead(std::size_t n) = 0;
  // The open port has reported a hang-up or an error: its device has gone (a USB adapter
  // unplugged, the far end of a pseudo-terminal closed) and nothing more will pass until
  // it is opened again. A wait ends when this becomes true.
  virtual bool serialGone() = 0;
  // The device behind the port last opened, as the operator named it.
  virtual std::string serialDevice() = 0;
  // Written to the port should the process die of a signal it cannot tidy up after (a
  // crash), so that a radio keyed up is not left transmitting. Empty: nothing.
  virtual void setCrashFarewell(std::string_view bytes) = 0;

  // --- network: one listening TCP port and the connections it accepts ---
  // Connections are numbered by the machine; a number is not reused while it is open.
  // Listens on a numeric address (IPv4 or IPv6) and port (0: any free port), replacing
  // any listener open before. The port in use is listeningPort().
  virtual Status listenTcp(const std::string& address, int port) = 0;
  virtual int listeningPort() const = 0;  // 0 while not listening
  // Closes the listener and every connection.
  virtual void closeNetwork() = 0;
  virtual std::optional<int> acceptConnection() = 0;
  // What the connection has sent since the last read, at most maxBytes. `ended` is set
  // when the peer has closed or the connection has failed: close it.
  virtual std::string readConnection(int connection, std::size_t maxBytes, bool& ended) = 0;
  // Takes the bytes for sending. False when the connection's output buffer
  // (kConnectionOutputLimit) would overflow, a client that has stopped reading, or the
  // connection has failed: close it.
  virtual bool writeConnection(int connection, std::string_view bytes) = 0;
  virtual void closeConnection(int connection) = 0;
  static constexpr std::size_t kConnectionOutputLimit = 64 * 1024;

  // --- settings of the operator's environment ---
  virtual std::optional<std::string> environment(const std::string& name) = 0;

  // --- speaker ---
  virtual void beep() = 0;

  // --- child programs, the terminal handed over and back ---
  // The installer program, or "" when there is none to run.
  virtual std::string locateInstaller() = 0;
  // The program to run as the shell for a configured name ("" or "COMMAND": the user's
  // shell), or "" when none is found.
  virtual std::string locateShell(std::string_view configuredName) = 0;
  virtual ChildResult runChild(const std::string& program,
                               const std::vector<std::string>& args) = 0;

  // --- the announcer: speech-dispatcher, or an operator's program that reads one line of
  // words per announcement ---
  // "speech-dispatcher" connects to it and fails when it cannot be reached; anything else
  // is a command started through the shell, failing only when no process could be made.
  virtual Status startAnnouncer(const std::string& command) = 0;
  // Hands over one line without waiting (a pipe drops it when the announcer is behind).
  // False once the announcer has ended or was never started; announcerProblem() says how.
  virtual bool announce(std::string_view line, Urgency urgency) = 0;
  virtual std::string announcerProblem() = 0;

  // --- the process ---
  // Ends the process with the terminal restored.
  [[noreturn]] virtual void endProcess(int status) = 0;
  // Starts the running program afresh in place of this process.
  [[noreturn]] virtual void restartProcess() = 0;

 private:
  Video video_;
  Folder folder_;
  FullScreen fullScreen_;
  bool fullScreenInUse_ = false;
};

}  // namespace platform
