/*
 * Drives the cluster connection by polling: a service() call opens it when a retry is due, passes
 * received bytes through the telnet reader, writes back what the log-in needs and returns the
 * lines. Failed connects and closed connections both end in lost(), which sets the next try.
 * Status texts wait behind a flag that reading clears.
 */
#include "spot/cluster_session.h"

#include <algorithm>

namespace spot {

void ClusterSession::setStatus(std::string shown, std::string spoken) {
  if (shown == status_) return;
  status_ = std::move(shown);
  spokenStatus_ = std::move(spoken);
  statusChanged_ = true;
}

bool ClusterSession::statusChanged() {
  bool changed = statusChanged_;
  statusChanged_ = false;
  return changed;
}

void ClusterSession::lost(platform::Micros now, const std::string& why) {
  client_.close();
  auto seconds = std::chrono::duration_cast<std::chrono::seconds>(retryPause_).count();
  std::string lostWords =
      "Cluster lost: " + why + ". Trying again in " + std::to_string(seconds) + " s";
  setStatus(lostWords, lostWords);
  retryAt_ = now + retryPause_;
  // The message and retryAt_ use the pause before it doubles; repeated losses wait 1, 2, 4, 8, 16,
  // 32 and then 60 s, as 64 is capped.
  retryPause_ = std::min(retryPause_ * 2, kLongestRetry);
}

std::vector<std::string> ClusterSession::service(platform::Micros now) {
  if (client_.state() == TcpClient::State::Closed) {
    if (now < retryAt_) return {};
    // A past time left here would keep SpotApp::run() from waiting while the connect is under way.
    retryAt_ = platform::kForever;
    reader_.reset();
    everOpen_ = false;
    setStatus("Connecting to " + cluster_.text(), "Connecting to the cluster");
    if (!client_.connect(cluster_)) {
      lost(now, client_.problem());
      return {};
    }
  }
  std::string bytes = client_.service();
  if (client_.state() == TcpClient::State::Open && !everOpen_) {
    everOpen_ = true;
    setStatus("Connected to " + cluster_.text() + " as " + call_,
              "Connected to the cluster as " + call_);
  }
  TelnetReader::Output out = reader_.take(bytes);
  if (!out.reply.empty()) client_.write(out.reply);
  if (reader_.askedForCall()) {
    client_.write(call_ + "\r\n");
    retryPause_ = kFirstRetry;  // the cluster is there and talking
  }
  if (client_.state() == TcpClient::State::Closed) lost(now, client_.problem());
  return std::move(out.lines);
}

}  // namespace spot
