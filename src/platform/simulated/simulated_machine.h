#pragma once
// The machine of the tests: a virtual clock that moves only while the program waits, a
// serial line paced at 4800 baud to an in-process radio, keystrokes scripted at virtual
// times, files in a folder of the test's, and child programs, beeps and the end or
// restart of the process recorded. The run ends by an exception that the test catches.

#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/line_peer.h"
#include "platform/machine.h"

namespace platform {

// Thrown by endProcess, restartProcess and a run out of time. Not std::exceptions, so
// that nothing in the program mistakes them for its own faults.
struct ProcessEnded {
  int status;
};
struct ProcessRestarted {};
struct SimulationStopped {
  std::string why;
};

struct WireEntry {
  Micros at;
  bool fromProgram;  // false: from the radio
  std::string bytes;
};

// What one scripted network client was sent by the program, with the time.
struct ClientEntry {
  Micros at;
  std::string bytes;
};

struct Announcement {
  Micros at;
  std::string line;
  Urgency urgency = Urgency::kMessage;
};

struct ChildRun {
  Micros at;
  std::string program;
  std::vector<std::string> args;
};

class SimulatedMachine : public Machine {
 public:
  SimulatedMachine(std::filesystem::path folder, LinePeer* radio);

  // --- scripting ---
  void pressAt(Micros at, KeyEvent key);
  void typeAt(Micros at, std::string_view text);  // one character every 20 ms from at
  void press(KeyEvent key) { pressAt(now(), key); }
  void type(std::string_view text) { typeAt(now(), text); }
  std::size_t keysPending() const { return keys_.size(); }
  // Called at every wait, before time moves: a test can look at the screen and act.
  void setWaitHook(std::function<void()> hook) { waitHook_ = std::move(hook); }
  // A run that goes past this virtual time, or waits for ever with nothing to come,
  // stops with SimulationStopped.
  void setTimeLimit(Micros limit) { timeLimit_ = limit; }
  void signalTerminationAt(Micros at) { terminationAt_ = at; }
  void setWallClockStart(LocalTime t);

  // Serial faults and devices. The device of port n is $VARNEL_COMn as set here, else
  // /dev/ttyS(n-1); the radio hanging up is the device going.
  void setSerialOpenFailure(std::string message) { openFailure_ = std::move(message); }
  void setRadio(LinePeer* radio);

  // Network clients, on the virtual clock. A client connects at a time (refused when
  // nothing listens then) and sends and closes at times of its own; what the program
  // sends it is recorded. A client with a read limit takes in no more than that many
  // bytes: the rest piles up in the program's output buffer, as with a stalled peer.
  int connectClientAt(Micros at);
  void clientSendAt(int client, Micros at, std::string bytes);
  void clientSend(int client, std::string bytes) { clientSendAt(client, now_, std::move(bytes)); }
  void clientCloseAt(int client, Micros at);
  // Closes only its sending side (shutdown SHUT_WR, as `nc -N` does): it still reads.
  void clientEndSendingAt(int client, Micros at);
  void setClientReadLimit(int client, std::size_t bytes);
  const std::vector<ClientEntry>& clientReceived(int client) const;
  std::string clientText(int client) const;  // everything it received, concatenated
  bool clientRefused(int client) const;      // nothing listened when it connected
  bool clientClosedByProgram(int client) const;
  void setListenFailure(std::string message) { listenFailure_ = std::move(message); }
  std::string listenAddress() const { return listenAddress_; }
  void setEnvironment(const std::string& name, std::string value) {
    environment_[name] = std::move(value);
  }
  // The terminal's size from now on, as a window resized (80 x 25 until set).
  void setTerminalSize(ScreenSize size) { terminalSize_ = size; }

  // Child programs: where the installer and shell are, and what running one does.
  void setInstaller(std::string path) { installer_ = std::move(path); }
  void setShell(std::string path) { shell_ = std::move(path); }
  void setChildBehaviour(std::function<ChildResult(const ChildRun&)> f) { child_ = std::move(f); }

  // The announcer: it fails to start, or ends after taking this many lines.
  void setAnnouncerStartFailure(std::string message) {
    announcerStartFailure_ = std::move(message);
  }
  void setAnnouncerEndsAfter(std::size_t lines) { announcerLinesLeft_ = lines; }

  // --- what happened ---
  const std::vector<WireEntry>& wire() const { return wire_; }
  // Everything the program sent, concatenated.
  std::string sentText() const;
  // The program's output split into commands (each ending in ";").
  std::vector<std::string> sentCommands() const;
  const std::vector<Micros>& beeps() const { return beeps_; }
  const std::vector<ChildRun>& children() const { return children_; }
  const std::vector<int>& serialOpens() const { return opens_; }
  // What a crash would write to the port now.
  const std::string& crashFarewell() const { return crashFarewell_; }
  const std::vector<Announcement>& announcements() const { return announcements_; }
  const std::string& announcerCommand() const { return announcerCommand_; }

  // --- Machine ---
  Micros now() override { return now_; }
  LocalTime localTime() override;
  void waitForInput(Micros deadline) override;
  ScreenSize terminalSize() override { return terminalSize_; }
  std::optional<KeyEvent> pollKey() override;
  bool terminationRequested() override { return now_ >= terminationAt_; }
  Status openSerial(int portDigit) override;
  void closeSerial() override;
  bool serialIsOpen() const override { return open_; }
  void serialWrite(std::string_view bytes) override;
  std::size_t serialBacklog() override;
  Micros serialSendingFor() override;
  std::size_t serialWaiting() override;
  std::string serialRead(std::size_t n) override;
  bool serialGone() override { return open_ && radio_ && radio_->hungUp(); }
  std::string serialDevice() override { return device_; }
  void setCrashFarewell(std::string_view bytes) override { crashFarewell_ = bytes; }
  Status listenTcp(const std::string& address, int port) override;
  int listeningPort() const override { return listenPort_; }
  void closeNetwork() override;
  std::optional<int> acceptConnection() override;
  std::string readConnection(int connection, std::size_t maxBytes, bool& ended) override;
  bool writeConnection(int connection, std::string_view bytes) override;
  void closeConnection(int connection) override;
  std::optional<std::string> environment(const std::string& name) override;
  void beep() override { beeps_.push_back(now_); }
  std::string locateInstaller() override { return installer_; }
  std::string locateShell(std::string_view configuredName) override;
  ChildResult runChild(const std::string& program, const std::vector<std::string>& args) override;
  Status startAnnouncer(const std::string& command) override;
  bool announce(std::string_view line, Urgency urgency) override;
  std::string announcerProblem() override { return announcerProblem_; }
  [[noreturn]] void endProcess(int status) override;
  [[noreturn]] void restartProcess() override;

 private:
  // Moves every line event due by `until` along: deliveries to the radio, its own
  // output, characters reaching the receive buffer.
  void runLine(Micros until);
  Micros nextLineEvent() const;
  // When the output buffer has room for everything written.
  Micros roomAt() const;
  void fromRadio(const std::string& bytes, Micros at);

  struct Client {
    Micros connectAt;
    std::multimap<Micros, std::string> sends;  // time -> bytes, not yet arrived
    std::string arrived;                       // arrived, not yet read by the program
    std::optional<Micros> closeAt;
    bool stillReads = false;  // the close at closeAt is of its sending side alone
    std::optional<std::size_t> readLimit;
    std::size_t taken = 0;   // bytes the client has read
    std::size_t unread = 0;  // bytes waiting in the program's output buffer
    std::vector<ClientEntry> received;
    enum class State { Waiting, Connected, Refused } state = State::Waiting;
    bool accepted = false;
    bool closedByClient = false;
    bool closedByProgram = false;
    bool open() const { return state == State::Connected && !closedByProgram; }
  };
  // Moves client events due by now along; returns whether one became visible.
  bool runClients();
  Micros nextClientEvent() const;
  Client& client(int id);

  Micros now_{0};
  Micros timeLimit_ = Micros(3600LL * 1000000);
  Micros terminationAt_ = kForever;
  std::int64_t wallStart_;  // seconds since the epoch, local time read as UTC
  std::multimap<Micros, KeyEvent> keys_;
  std::function<void()> waitHook_;
  bool inHook_ = false;

  LinePeer* radio_;
  bool open_ = false;
  std::string openFailure_;
  std::vector<int> opens_;
  std::string device_;
  bool goneSeen_ = false;  // a wait has ended for the device's going
  std::string crashFarewell_;
  Micros txFree_{0}, rxFree_{0};
  std::multimap<Micros, std::string> toRadio_;  // arrival time -> bytes
  std::multimap<Micros, char> toProgram_;       // arrival time -> one character
  std::string received_;                        // the receive buffer
  std::vector<WireEntry> wire_;

  std::map<int, Client> clients_;  // by number, which is also the connection number
  int listenPort_ = 0;
  std::string listenAddress_;
  std::string listenFailure_;
  std::map<std::string, std::string> environment_;
  ScreenSize terminalSize_;

  std::vector<Micros> beeps_;
  std::string installer_;
  std::string shell_ = "/bin/sh";
  std::function<ChildResult(const ChildRun&)> child_;
  std::vector<ChildRun> children_;

  std::string announcerCommand_, announcerStartFailure_, announcerProblem_;
  bool announcerRunning_ = false;
  std::size_t announcerLinesLeft_ = static_cast<std::size_t>(-1);
  std::vector<Announcement> announcements_;
};

}  // namespace platform
