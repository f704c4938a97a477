/*
 * Runs one non-blocking socket through Closed, Connecting and Open. connect starts the attempt,
 * write only queues bytes, and service, called again and again, finishes the connect, sends the
 * queue and reads. Failures go through fail once a socket exists, which leaves the object closed
 * and ready for another connect.
 */
#include "spot/tcp_client.h"

#include <fcntl.h>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace spot {

// close leaves problem_ alone, so the reason outlives the connection until the next connect clears
// it.
void TcpClient::fail(const std::string& why) {
  close();
  problem_ = why;
}

bool TcpClient::connect(const HostPort& to) {
  close();
  problem_.clear();
  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_STREAM;
  addrinfo* found = nullptr;
  std::string port = std::to_string(to.port);
  if (int rc = ::getaddrinfo(to.host.c_str(), port.c_str(), &hints, &found); rc != 0) {
    problem_ = "no address for " + to.host + ": " + ::gai_strerror(rc);
    return false;
  }
  fd_ = ::socket(found->ai_family, found->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC,
                 found->ai_protocol);
  if (fd_ < 0) {
    problem_ = std::strerror(errno);
    ::freeaddrinfo(found);
    return false;
  }
  int rc = ::connect(fd_, found->ai_addr, found->ai_addrlen);
  // Saved at once, since freeaddrinfo may change errno.
  int why = errno;
  ::freeaddrinfo(found);
  if (rc != 0 && why != EINPROGRESS) {
    fail(std::strerror(why));
    return false;
  }
  state_ = rc == 0 ? State::Open : State::Connecting;
  return true;
}

void TcpClient::close() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  state_ = State::Closed;
  output_.clear();
}

void TcpClient::write(std::string_view bytes) {
  if (state_ == State::Closed) return;
  // Going over the limit ends the connection and discards the queue, rather than dropping part of
  // the bytes.
  if (output_.size() + bytes.size() > kOutputLimit) {
    fail("the server stopped reading");
    return;
  }
  output_.append(bytes);
}

std::string TcpClient::service() {
  if (state_ == State::Closed) return {};
  pollfd p{
      fd_,
      static_cast<short>(POLLIN | (state_ == State::Connecting || !output_.empty() ? POLLOUT : 0)),
      0};
  // A timeout of 0 makes poll return at once.
  if (::poll(&p, 1, 0) <= 0) return {};
  if (state_ == State::Connecting) {
    if (!(p.revents & (POLLOUT | POLLERR | POLLHUP))) return {};
    // A finished connect may have failed; SO_ERROR holds its result.
    int err = 0;
    socklen_t len = sizeof err;
    ::getsockopt(fd_, SOL_SOCKET, SO_ERROR, &err, &len);
    if (err != 0) {
      fail(std::strerror(err));
      return {};
    }
    state_ = State::Open;
  }
  while (!output_.empty()) {
    // MSG_NOSIGNAL turns a broken connection into an error instead of a SIGPIPE. A partial send
    // leaves the rest queued.
    ssize_t n = ::send(fd_, output_.data(), output_.size(), MSG_NOSIGNAL);
    if (n < 0) {
      if (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR) break;
      fail(std::strerror(errno));
      return {};
    }
    output_.erase(0, static_cast<std::size_t>(n));
  }
  std::string input(kReadLimit, '\0');
  ssize_t n = ::recv(fd_, input.data(), input.size(), 0);
  if (n > 0) {
    input.resize(static_cast<std::size_t>(n));
    return input;
  }
  // Zero bytes mean the peer has ended its side; data that came before the end is returned by
  // earlier calls.
  if (n == 0) {
    fail("the server closed the connection");
  } else if (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR) {
    fail(std::strerror(errno));
  }
  return {};
}

}  // namespace spot
