#pragma once
// One outgoing TCP connection that never blocks the program: the connect, the writes and
// the reads all wait in poll, looked at from the program's loop. Input is taken in
// bounded reads, so a flood waits in the kernel rather than in our memory.

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/machine.h"
#include "spot/host_port.h"

namespace spot {

class TcpClient {
 public:
  enum class State { Closed, Connecting, Open };
  static constexpr std::size_t kReadLimit = 16 * 1024;  // a read at a time
  static constexpr std::size_t kOutputLimit = 64 * 1024;

  TcpClient() = default;
  ~TcpClient() { close(); }
  TcpClient(const TcpClient&) = delete;
  TcpClient& operator=(const TcpClient&) = delete;

  // Starts connecting; false (with problem()) when it could not even begin.
  bool connect(const HostPort& to);
  void close();
  State state() const { return state_; }
  // Why the connection failed or ended, once it has.
  const std::string& problem() const { return problem_; }

  // Queues bytes; they go once the connection is open.
  void write(std::string_view bytes);
  // Moves the connection on without waiting: finishes the connect, sends what is queued,
  // and returns what has come (at most kReadLimit). On failure or the peer's end the state
  // becomes Closed and problem() says why.
  std::string service();
  // What a wait watches for service() to have something to do (fd -1 while closed).
  platform::WatchedDescriptor watched() const {
    return {fd_, state_ == State::Connecting || !output_.empty()};
  }

 private:
  void fail(const std::string& why);

  int fd_ = -1;
  State state_ = State::Closed;
  std::string output_;
  std::string problem_;
};

}  // namespace spot
