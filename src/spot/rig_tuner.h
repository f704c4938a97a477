#pragma once
// Tuning one spot at a time through the radio server: a connection for each Enter (the
// server may be restarted between them), its answers read without blocking the keys,
// and a plain message for every way it can end.

#include <optional>
#include <string>

#include "platform/time.h"
#include "spot/host_port.h"
#include "spot/tcp_client.h"

namespace spot {

class RigTuner {
 public:
  static constexpr platform::Micros kAnswerTime = std::chrono::seconds(5);
  static constexpr std::size_t kAnswerLimit = 1024;

  explicit RigTuner(HostPort server) : server_(std::move(server)) {}

  // Starts tuning; what is said of it comes from service(). A tuning still under way is
  // given up for the new one.
  void tune(std::int64_t hertz, const std::string& rigMode, std::string done, platform::Micros now);
  bool busy() const { return client_.state() != TcpClient::State::Closed; }
  // The outcome in words once it is known.
  std::optional<std::string> service(platform::Micros now);
  platform::Micros deadline() const { return busy() ? deadline_ : platform::kForever; }
  const HostPort& server() const { return server_; }
  platform::WatchedDescriptor watched() const { return client_.watched(); }

 private:
  std::string noRadio() const;

  HostPort server_;
  TcpClient client_;
  std::string received_;
  std::string done_;
  platform::Micros deadline_{0};
  bool answered_ = false;
};

}  // namespace spot
