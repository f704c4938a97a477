/*
 * Serves TCP clients from one poll loop without blocking. The caller collects descriptors with
 * addPollFds(), polls them, and hands the results to noteReady(), whose flags let accept() and
 * read() try the sockets. Output that a socket will not take yet stays queued in its connection
 * until flushAll() or the next write() sends more.
 */
#include "platform/posix/tcp_server.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace platform::posix {
namespace {

constexpr int kBacklog = 16;

Status failure(const std::string& where, int code) {
  return Status::failure(where + ": " + std::strerror(code), code);
}

}  // namespace

Status TcpServer::listen(const std::string& address, int port) {
  closeAll();
  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_STREAM;
  // Numeric only, so listening does not wait for a name lookup.
  hints.ai_flags = AI_NUMERICHOST | AI_NUMERICSERV | AI_PASSIVE;
  addrinfo* found = nullptr;
  std::string service = std::to_string(port);
  std::string where =
      (address.find(':') != std::string::npos ? "[" + address + "]" : address) + ":" + service;
  if (int e = getaddrinfo(address.c_str(), service.c_str(), &hints, &found); e != 0)
    return Status::failure(where + ": " + gai_strerror(e));
  int fd = ::socket(found->ai_family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  if (fd < 0) {
    // Saved first, since the cleanup calls may change errno.
    int code = errno;
    freeaddrinfo(found);
    return failure(where, code);
  }
  int one = 1;
  // Lets a restarted server bind while old connections on the port are still in TIME_WAIT.
  setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
  // Keeps an IPv6 wildcard listener from claiming the IPv4 side of the port as well.
  if (found->ai_family == AF_INET6) setsockopt(fd, IPPROTO_IPV6, IPV6_V6ONLY, &one, sizeof one);
  int bound = ::bind(fd, found->ai_addr, found->ai_addrlen);
  freeaddrinfo(found);
  if (bound != 0 || ::listen(fd, kBacklog) != 0) {
    int code = errno;
    ::close(fd);
    return failure(where, code);
  }
  sockaddr_storage local{};
  socklen_t length = sizeof local;
  // Asks for the port really bound: when port is 0 the system picks one.
  getsockname(fd, reinterpret_cast<sockaddr*>(&local), &length);
  port_ = ntohs(local.ss_family == AF_INET6 ? reinterpret_cast<sockaddr_in6*>(&local)->sin6_port
                                            : reinterpret_cast<sockaddr_in*>(&local)->sin_port);
  listener_ = fd;
  return Status::success();
}

void TcpServer::closeAll() {
  for (auto& [fd, c] : connections_) ::close(fd);
  connections_.clear();
  if (listener_ >= 0) ::close(listener_);
  listener_ = -1;
  listenerReady_ = false;
  port_ = 0;
}

std::optional<int> TcpServer::accept() {
  if (listener_ < 0 || !listenerReady_) return std::nullopt;
  int fd = ::accept4(listener_, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
  if (fd < 0) {
    // After an interruption the flag stays set and the next call tries again; other failures wait
    // for poll.
    if (errno != EINTR) listenerReady_ = false;
    return std::nullopt;
  }
  // Requests and replies are a line each: they go at once, not after Nagle's wait.
  int one = 1;
  setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
  connections_[fd] = Connection{};
  return fd;
}

// Bytes and ended can come together: when the peer sends a line and closes, one call returns the
// line with ended true, so the caller should use the bytes before closing.
std::string TcpServer::read(int connection, std::size_t maxBytes, bool& ended) {
  ended = false;
  auto it = connections_.find(connection);
  if (it == connections_.end() || it->second.failed || it->second.peerClosed) {
    ended = true;
    return {};
  }
  std::string bytes;
  if (!it->second.readable) return bytes;
  char buffer[4096];
  // Stopping at maxBytes leaves readable set, so the next call goes on without a new poll. A
  // maxBytes of 5000 asks for 4096, then at most 904.
  while (bytes.size() < maxBytes) {
    std::size_t want = std::min(sizeof buffer, maxBytes - bytes.size());
    ssize_t n = ::recv(connection, buffer, want, MSG_DONTWAIT);
    if (n > 0) {
      bytes.append(buffer, static_cast<std::size_t>(n));
      continue;
    }
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      it->second.readable = false;  // until poll says otherwise
      break;
    }
    if (n < 0 && errno == EINTR) continue;
    ended = true;  // 0: the peer has closed; an error: the connection has failed
    // Ends reading only: replies can still be queued and sent to a peer that closed just its
    // sending side.
    it->second.peerClosed = true;
    break;
  }
  return bytes;
}

void TcpServer::flush(int fd, Connection& c) {
  while (!c.output.empty() && !c.failed) {
    ssize_t n = ::send(fd, c.output.data(), c.output.size(), MSG_DONTWAIT | MSG_NOSIGNAL);
    if (n > 0) {
      c.output.erase(0, static_cast<std::size_t>(n));
    } else if (n < 0 && errno == EINTR) {
      continue;
    } else {
      // A full socket keeps the rest queued; other errors mark the connection failed. MSG_NOSIGNAL
      // makes a broken connection an error here instead of a SIGPIPE.
      if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK) c.failed = true;
      return;
    }
  }
}

bool TcpServer::write(int connection, std::string_view bytes, std::size_t limit) {
  auto it = connections_.find(connection);
  if (it == connections_.end() || it->second.failed) return false;
  Connection& c = it->second;
  // All or nothing: with 900 bytes queued and a limit of 1000, 100 more are taken and 101 refused,
  // the connection staying usable.
  if (c.output.size() + bytes.size() > limit) return false;
  c.output += bytes;
  flush(connection, c);
  return !c.failed;
}

void TcpServer::close(int connection) {
  // A descriptor that is not in the map is left alone.
  if (connections_.erase(connection) > 0) ::close(connection);
}

void TcpServer::addPollFds(std::vector<pollfd>& fds) const {
  if (listener_ >= 0) fds.push_back({listener_, POLLIN, 0});
  for (const auto& [fd, c] : connections_) {
    if (c.failed) continue;
    // An ended socket stays readable, so polling it for input would wake the loop endlessly; it is
    // listed only while output waits.
    short events = c.peerClosed ? 0 : POLLIN;
    if (!c.output.empty()) events |= POLLOUT;
    if (events != 0) fds.push_back({fd, events, 0});
  }
}

void TcpServer::noteReady(const std::vector<pollfd>& fds) {
  // Hang-ups and errors count as readable so that the next recv finds out what happened.
  constexpr short kReady = POLLIN | POLLHUP | POLLERR;
  for (const pollfd& p : fds) {
    if (!(p.revents & kReady)) continue;
    if (p.fd == listener_) listenerReady_ = true;
    auto it = connections_.find(p.fd);
    if (it != connections_.end()) it->second.readable = true;
  }
}

void TcpServer::flushAll() {
  // flush() marks failures but does not erase connections, so the iteration stays valid.
  for (auto& [fd, c] : connections_) flush(fd, c);
}

}  // namespace platform::posix
