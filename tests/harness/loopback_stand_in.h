#pragma once
// A server of the tests' own on loopback, standing in for a DX cluster or a radio server:
// it takes one connection at a time, keeps what it was sent, sends what the test tells
// it, and can be cut off. Served by serve() from the test's loop, never from a thread,
// so a test reads as a sequence.

#include <string>
#include <string_view>
#include <vector>

namespace harness {

class LoopbackStandIn {
 public:
  LoopbackStandIn();  // listening on 127.0.0.1, any free port
  ~LoopbackStandIn();
  LoopbackStandIn(const LoopbackStandIn&) = delete;
  LoopbackStandIn& operator=(const LoopbackStandIn&) = delete;

  int port() const { return port_; }
  // Accepts a waiting connection and reads what has come; never blocks.
  void serve();
  bool connected() const { return client_ >= 0; }
  int connections() const { return accepted_; }
  // Everything the current connection has sent.
  const std::string& received() const { return received_; }
  // Queued, and sent as the connection takes it.
  void send(std::string_view bytes);
  bool sentAll() const { return outbox_.empty(); }
  // Ends the connection, as a cluster restarting does.
  void cut();
  // Stops listening: connections are refused from now on.
  void stopListening();
  // What to send as soon as a connection is accepted.
  void setGreeting(std::string bytes) { greeting_ = std::move(bytes); }

 private:
  int listener_ = -1;
  int port_ = 0;
  int client_ = -1;
  int accepted_ = 0;
  std::string received_;
  std::string greeting_;
  std::string outbox_;

  void flush();
};

}  // namespace harness
