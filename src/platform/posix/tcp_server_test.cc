/*
 * Drives the server over real loopback sockets within one process. connectTo makes the client end,
 * pollUntil plays the part of the machine's wait, and the tests compare what accept, read and
 * write give before and after it. The server learns of readiness through noteReady, so a test that
 * expects a connection or bytes repeats its call inside pollUntil.
 */
#include "platform/posix/tcp_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>

namespace platform::posix {
namespace {

// A blocking client socket on loopback, or -1.
int connectTo(int family, int port) {
  int fd = ::socket(family, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return -1;
  int ok;
  if (family == AF_INET6) {
    sockaddr_in6 a{};
    a.sin6_family = AF_INET6;
    a.sin6_port = htons(static_cast<uint16_t>(port));
    a.sin6_addr = in6addr_loopback;
    ok = ::connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
  } else {
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(static_cast<uint16_t>(port));
    // INADDR_LOOPBACK is a number in host order and needs htonl; in6addr_loopback above is already
    // in network order.
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // The kernel completes the connection in the listener's backlog, so this blocking call returns
    // although the same thread has yet to call accept.
    ok = ::connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
  }
  if (ok != 0) {
    ::close(fd);
    return -1;
  }
  return fd;
}

// Polls the server's descriptors until accept() or the pred holds, for at most 5 s.
template <typename Pred>
bool pollUntil(TcpServer& server, Pred pred) {
  auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (std::chrono::steady_clock::now() < end) {
    // Tested before the poll, so that work finished in the last pass is seen without another wait.
    if (pred()) return true;
    std::vector<pollfd> fds;
    server.addPollFds(fds);
    ::poll(fds.data(), fds.size(), 50);
    // This has to be the vector poll just filled in: its revents carry the news.
    server.noteReady(fds);
    server.flushAll();
  }
  // One last try, since the final pass may have noted something the predicate has not looked at
  // yet.
  return pred();
}

TEST(TcpServerTest, ServesALoopbackClientOnAnyFreePort) {
  TcpServer server;
  Status s = server.listen("127.0.0.1", 0);
  ASSERT_TRUE(s) << s.message;
  ASSERT_GT(server.port(), 0);
  int client = connectTo(AF_INET, server.port());
  ASSERT_GE(client, 0);
  std::optional<int> connection;
  ASSERT_TRUE(pollUntil(server, [&] { return (connection = server.accept()).has_value(); }));

  ASSERT_EQ(::write(client, "f\n", 2), 2);
  std::string got;
  bool ended = false;
  ASSERT_TRUE(pollUntil(server, [&] {
    // TCP keeps no message boundaries: the two bytes may come in separate reads, so they are
    // gathered.
    got += server.read(*connection, 1024, ended);
    return got == "f\n";
  }));
  EXPECT_FALSE(ended);
  // Nothing polls between this write and the client's blocking read, so the bytes must leave
  // within write itself or the read would hang.
  ASSERT_TRUE(server.write(*connection, "14250000\n", 1024));
  char buffer[64];
  ssize_t n = ::read(client, buffer, sizeof buffer);
  EXPECT_EQ(std::string(buffer, n > 0 ? static_cast<std::size_t>(n) : 0), "14250000\n");

  ::close(client);
  ASSERT_TRUE(pollUntil(server, [&] {
    server.read(*connection, 1024, ended);
    return ended;
  }));
  server.close(*connection);
}

// With sixteen clients polling, reading every connection on every pass costs a system
// call each: accept and read go to the system only for what poll has reported.
TEST(TcpServerTest, AcceptsAndReadsOnlyWhatPollReported) {
  TcpServer server;
  ASSERT_TRUE(server.listen("127.0.0.1", 0));
  int client = connectTo(AF_INET, server.port());
  ASSERT_GE(client, 0);
  ::usleep(50'000);
  // The pause lets the connection reach the kernel's queue, so an empty answer here comes from the
  // missing report and not from a late client.
  EXPECT_FALSE(server.accept()) << "accepted before poll reported the listener";
  std::optional<int> connection;
  ASSERT_TRUE(pollUntil(server, [&] { return (connection = server.accept()).has_value(); }));
  bool ended = false;
  // A new connection starts out as readable. This read finds it empty and clears that; without it
  // the check after the next pause would read the bytes straight away.
  EXPECT_EQ(server.read(*connection, 1024, ended), "");  // nothing yet: and now not readable
  ASSERT_EQ(::write(client, "f\n", 2), 2);
  ::usleep(50'000);
  EXPECT_EQ(server.read(*connection, 1024, ended), "") << "read before poll reported it";
  std::string got;
  ASSERT_TRUE(pollUntil(server, [&] {
    got += server.read(*connection, 1024, ended);
    return got == "f\n";
  }));
  ::close(client);
  ASSERT_TRUE(pollUntil(server, [&] {
    server.read(*connection, 1024, ended);
    return ended;
  }));
  server.close(*connection);
}

TEST(TcpServerTest, ListensOnIpv6Loopback) {
  TcpServer server;
  Status s = server.listen("::1", 0);
  if (!s) GTEST_SKIP() << "no IPv6 loopback here: " << s.message;
  int client = connectTo(AF_INET6, server.port());
  ASSERT_GE(client, 0);
  EXPECT_TRUE(pollUntil(server, [&] { return server.accept().has_value(); }));
  ::close(client);
}

TEST(TcpServerTest, APortInUseIsRefusedWithTheReason) {
  TcpServer first, second;
  ASSERT_TRUE(first.listen("127.0.0.1", 0));
  Status s = second.listen("127.0.0.1", first.port());
  EXPECT_FALSE(s);
  EXPECT_NE(s.message.find("Address already in use"), std::string::npos) << s.message;
  // A refused listen leaves no port number behind.
  EXPECT_EQ(second.port(), 0);
  Status bad = second.listen("localhost-not-numeric", 4532);
  EXPECT_FALSE(bad);
}

TEST(TcpServerTest, AClientThatStopsReadingIsRefusedPastTheLimitWithoutBlocking) {
  TcpServer server;
  ASSERT_TRUE(server.listen("127.0.0.1", 0));
  int client = connectTo(AF_INET, server.port());
  ASSERT_GE(client, 0);
  std::optional<int> connection;
  ASSERT_TRUE(pollUntil(server, [&] { return (connection = server.accept()).has_value(); }));
  // One chunk is exactly the limit. 10000 of them would be 655,360,000 bytes, far more than the
  // socket buffers hold, so reaching that count would mean that write does not refuse.
  std::string chunk(64 * 1024, 'x');
  int accepted = 0;
  // The kernel's buffers take some; past them and the limit, writes are refused at once.
  while (accepted < 10000 && server.write(*connection, chunk, 64 * 1024)) ++accepted;
  EXPECT_LT(accepted, 10000);
  ::close(client);
}

}  // namespace
}  // namespace platform::posix
