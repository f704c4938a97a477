/*
 * Plays a server from the test's own loop: each serve() accepts a client if there is none, pushes
 * out queued bytes and reads until the socket gives no more. What a full socket refuses stays in
 * outbox_ until a later serve() or send(), so nothing here blocks.
 */
#include "harness/loopback_stand_in.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace harness {

LoopbackStandIn::LoopbackStandIn() {
  listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t len = sizeof a;
  if (::bind(listener_, reinterpret_cast<sockaddr*>(&a), len) != 0 || ::listen(listener_, 4) != 0)
    return;
  ::getsockname(listener_, reinterpret_cast<sockaddr*>(&a), &len);
  // The bind left the port at 0 for the system to choose, so the real number is read back.
  port_ = ntohs(a.sin_port);
}

LoopbackStandIn::~LoopbackStandIn() {
  cut();
  stopListening();
}

void LoopbackStandIn::serve() {
  if (client_ < 0 && listener_ >= 0) {
    client_ = ::accept4(listener_, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
    if (client_ >= 0) {
      ++accepted_;
      // Cleared on accept and not in cut(), so a test can still read what a client sent after it
      // hung up.
      received_.clear();
      if (!greeting_.empty()) send(greeting_);
    }
  }
  if (client_ < 0) return;
  flush();
  char buf[4096];
  for (;;) {
    ssize_t n = ::recv(client_, buf, sizeof buf, 0);
    if (n > 0) {
      received_.append(buf, static_cast<std::size_t>(n));
      continue;
    }
    if (n == 0) cut();  // the program hung up
    return;
  }
}

void LoopbackStandIn::send(std::string_view bytes) {
  if (client_ >= 0) outbox_.append(bytes);
  flush();
}

// Sends what the connection takes now; the rest waits for the next serve().
void LoopbackStandIn::flush() {
  while (client_ >= 0 && !outbox_.empty()) {
    // Without MSG_NOSIGNAL, a peer that has closed would raise SIGPIPE and end the test process.
    ssize_t n = ::send(client_, outbox_.data(), outbox_.size(), MSG_NOSIGNAL);
    if (n <= 0) return;
    outbox_.erase(0, static_cast<std::size_t>(n));
  }
}

void LoopbackStandIn::cut() {
  if (client_ >= 0) ::close(client_);
  client_ = -1;
  // Unsent bytes must not reach the next client.
  outbox_.clear();
}

void LoopbackStandIn::stopListening() {
  if (listener_ >= 0) ::close(listener_);
  listener_ = -1;
}

}  // namespace harness
