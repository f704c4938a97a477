#pragma once
// The network part of the posix machine: one non-blocking listening socket and the
// connections it accepts, each with an output buffer of its own, so that a slow or
// stalled client never blocks the program. Its descriptors join the machine's one poll.

#include <poll.h>

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/folder.h"

namespace platform::posix {

class TcpServer {
 public:
  TcpServer() = default;
  ~TcpServer() { closeAll(); }
  TcpServer(const TcpServer&) = delete;
  TcpServer& operator=(const TcpServer&) = delete;

  Status listen(const std::string& address, int port);
  int port() const { return port_; }
  void closeAll();

  std::optional<int> accept();
  std::string read(int connection, std::size_t maxBytes, bool& ended);
  bool write(int connection, std::string_view bytes, std::size_t limit);
  void close(int connection);

  // Adds what a wait should watch: the listener, input on every connection, room on
  // those with output waiting.
  void addPollFds(std::vector<pollfd>& fds) const;
  // After the wait: notes what poll found readable, so that accept and read ask the
  // system only then, and sends what waited for room.
  void noteReady(const std::vector<pollfd>& fds);
  void flushAll();

 private:
  struct Connection {
    std::string output;
    bool failed = false;
    bool peerClosed = false;  // no more input: not polled for it, or a wait would spin
    bool readable = true;     // poll said so, and a read has not yet found it empty
  };
  void flush(int fd, Connection& c);

  int listener_ = -1;
  bool listenerReady_ = false;
  int port_ = 0;
  std::map<int, Connection> connections_;  // by descriptor
};

}  // namespace platform::posix
