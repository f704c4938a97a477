#pragma once
// The network server: clients of the Hamlib protocol on one listening port. Served at
// every service point of the waits, so that reads are answered at once from the radio's
// snapshot, also while a command of the function keys runs. Sets are queued, one a
// client, and run one at a time in arrival order where the program chooses (the main
// loop's serial service point, and wherever a command waits for the operator). A client that keyed
// the radio and goes away, or falls silent for the transmit limit while the radio transmits, has
// the radio put back to receive; the operator's own transmission (PgDn) is never a client's to end.

#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/machine.h"
#include "share/client_connection.h"
#include "share/listen_address.h"
#include "share/protocol.h"

namespace share {

class Server {
 public:
  static constexpr std::size_t kMaxClients = 16;
  static constexpr platform::Micros kDefaultTransmitLimit = std::chrono::seconds(120);

  using StateSource = std::function<RadioState()>;
  // Runs a set as the function keys would and gives its code (kOk, kUnavailable, ...).
  using SetRunner = std::function<int(const SetRequest&)>;

  Server(platform::Machine& machine, StateSource state);
  ~Server() { close(); }
  Server(const Server&) = delete;
  Server& operator=(const Server&) = delete;

  platform::Status open(const ListenAddress& address);
  void close();
  bool isOpen() const { return machine_.listeningPort() != 0; }
  int port() const { return machine_.listeningPort(); }

  // While paused, requests wait in their clients' buffers (before the program runs, say).
  void setPaused(bool paused) { paused_ = paused; }
  void setTransmitLimit(platform::Micros limit) { transmitLimit_ = limit; }

  // The service point: accepts, reads, answers, queues sets, applies the limits.
  void service();
  // When service() next has something to do by the clock, if ever.
  platform::Micros nextDue() const;
  // A set, or a return to receive, waits for runNextSet.
  bool setWaiting() const { return releaseDue_ || !queue_.empty(); }
  // The oldest waiting set, if any (a return to receive is none of these).
  std::optional<SetRequest> nextSet() const;
  // Runs the oldest waiting set (a return to receive first); whether one ran.
  bool runNextSet(const SetRunner& run);

  std::size_t clientCount() const { return clients_.size(); }

 private:
  struct Client {
    ClientConnection input;
    std::optional<Answer> waitingSet;  // queued or running; its reply follows it
    platform::Micros lastHeard{0};
    bool ended = false;  // it has closed: what it sent is still carried out
  };

  void acceptAll();
  // The ids of the clients that broke the limits.
  std::vector<int> readAll();
  // Lets a client go that has closed and has nothing left to be done.
  void dropIfDone(int id);
  void serveLines(int id, Client& client, const RadioState& state);
  void watchTransmit(const RadioState& state);
  void send(int id, const std::string& text);
  void drop(int id);

  platform::Machine& machine_;
  StateSource state_;
  std::map<int, Client> clients_;
  std::deque<int> queue_;     // clients with a set waiting, in arrival order
  std::optional<int> keyer_;  // the client whose set keyed the radio
  bool releaseDue_ = false;
  bool paused_ = false;
  platform::Micros transmitLimit_ = kDefaultTransmitLimit;
};

}  // namespace share
