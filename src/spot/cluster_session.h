#pragma once
// The connection to the DX cluster over its whole life: connect, answer the log-in prompt
// with the call sign, hand on the lines, and when the connection is lost, try again after
// a pause that doubles from 1 s up to 60 s (a cluster that is down is not hammered), back
// to 1 s once a connection has held.

#include <string>
#include <vector>

#include "platform/time.h"
#include "spot/host_port.h"
#include "spot/tcp_client.h"
#include "spot/telnet_reader.h"

namespace spot {

class ClusterSession {
 public:
  static constexpr platform::Micros kFirstRetry = std::chrono::seconds(1);
  static constexpr platform::Micros kLongestRetry = std::chrono::seconds(60);

  ClusterSession(HostPort cluster, std::string call)
      : cluster_(std::move(cluster)), call_(std::move(call)) {}

  // Moves the connection on at now; returns the lines that came.
  std::vector<std::string> service(platform::Micros now);
  // When service() must run again at the latest for a retry (kForever: none due).
  platform::Micros nextRetry() const { return retryAt_; }
  platform::WatchedDescriptor watched() const { return client_.watched(); }

  // What the status line says of the connection; changes are taken once for speaking.
  const std::string& status() const { return status_; }
  bool statusChanged();
  // The status as it is said: the cluster's address left out, which would take seconds
  // to hear before the spots that follow.
  const std::string& spokenStatus() const { return spokenStatus_; }

 private:
  void setStatus(std::string shown, std::string spoken);
  void lost(platform::Micros now, const std::string& why);

  HostPort cluster_;
  std::string call_;
  TcpClient client_;
  TelnetReader reader_;
  platform::Micros retryAt_{0};  // the first connect is due at once
  platform::Micros retryPause_ = kFirstRetry;
  bool everOpen_ = false;
  std::string status_;
  std::string spokenStatus_;
  bool statusChanged_ = false;
};

}  // namespace spot
