#include "share/server.h"

#include <algorithm>
#include <vector>

namespace share {

namespace {
constexpr std::size_t kReadChunk = 16 * 1024;
}  // namespace

Server::Server(platform::Machine& machine, StateSource state)
    : machine_(machine), state_(std::move(state)) {}

platform::Status Server::open(const ListenAddress& address) {
  close();
  if (address.off) return platform::Status::success();
  return machine_.listenTcp(address.host, address.port);
}

void Server::close() {
  clients_.clear();
  queue_.clear();
  keyer_.reset();
  releaseDue_ = false;
  machine_.closeNetwork();
}

void Server::drop(int id) {
  if (clients_.erase(id) == 0) return;
  machine_.closeConnection(id);
  queue_.erase(std::remove(queue_.begin(), queue_.end(), id), queue_.end());
  if (keyer_ == id) {
    keyer_.reset();
    releaseDue_ = true;
  }
}

void Server::send(int id, const std::string& text) {
  if (text.empty()) return;
  if (machine_.writeConnection(id, text)) return;
  // It stopped reading; one that has closed still has what it asked for done.
  auto it = clients_.find(id);
  if (it != clients_.end() && !it->second.ended) drop(id);
}

void Server::acceptAll() {
  while (auto id = machine_.acceptConnection()) {
    if (clients_.size() >= kMaxClients) {
      machine_.closeConnection(*id);
      continue;
    }
    clients_[*id].lastHeard = machine_.now();
  }
}

std::vector<int> Server::readAll() {
  std::vector<int> gone;
  for (auto& [id, client] : clients_) {
    if (client.ended) continue;
    std::string bytes = machine_.readConnection(id, kReadChunk, client.ended);
    if (!bytes.empty()) client.lastHeard = machine_.now();
    if (!client.input.take(bytes)) gone.push_back(id);
    if (client.ended) client.input.endInput();
  }
  return gone;
}

void Server::dropIfDone(int id) {
  auto it = clients_.find(id);
  if (it != clients_.end() && it->second.ended && !it->second.waitingSet) drop(id);
}

void Server::serveLines(int id, Client& client, const RadioState& state) {
  while (!client.waitingSet) {
    std::optional<std::string> line = client.input.nextLine();
    if (!line) return;
    Answer answer = answerRequest(*line, state);
    if (answer.set) {
      client.waitingSet = std::move(answer);
      queue_.push_back(id);
      return;
    }
    bool closing = answer.close;
    send(id, answer.text);  // may drop the client
    if (closing) drop(id);
    if (closing || !clients_.count(id)) return;
  }
}

void Server::watchTransmit(const RadioState& state) {
  if (!keyer_) return;
  if (!state.transmitting || state.keyboardKeyed) {
    keyer_.reset();  // back to receive by other means, or the operator's now: nothing to guard
    return;
  }
  if (machine_.now() - clients_.at(*keyer_).lastHeard >= transmitLimit_) {
    keyer_.reset();
    releaseDue_ = true;
  }
}

void Server::service() {
  if (!isOpen()) return;
  acceptAll();
  std::vector<int> gone = readAll();
  // This runs at every wait, once for each byte the radio sends: with no client there is
  // no one to tell the radio's state.
  if (clients_.empty()) return;
  RadioState state = state_();
  if (!paused_) {
    std::vector<int> ids;
    for (auto& [id, client] : clients_) ids.push_back(id);
    for (int id : ids) {
      auto it = clients_.find(id);
      if (it != clients_.end()) serveLines(id, it->second, state);
      dropIfDone(id);
    }
  }
  for (int id : gone) drop(id);  // after answering what they sent before
  watchTransmit(state);
}

platform::Micros Server::nextDue() const {
  platform::Micros due = platform::kForever;
  if (paused_) return due;
  if (keyer_) due = std::min(due, clients_.at(*keyer_).lastHeard + transmitLimit_);
  return due;
}

std::optional<SetRequest> Server::nextSet() const {
  if (queue_.empty()) return std::nullopt;
  return clients_.at(queue_.front()).waitingSet->set;
}

bool Server::runNextSet(const SetRunner& run) {
  if (releaseDue_) {
    releaseDue_ = false;
    SetRequest release{SetRequest::Kind::Transmit};
    release.on = false;
    run(release);
    return true;
  }
  if (queue_.empty()) return false;
  int id = queue_.front();
  queue_.pop_front();
  SetRequest set = *clients_.at(id).waitingSet->set;
  int code = run(set);  // it waits on the radio: other clients are served meanwhile
  auto it = clients_.find(id);
  if (it == clients_.end()) {
    // Gone while it ran: a transmission it began has no one to end it.
    if (set.kind == SetRequest::Kind::Transmit && set.on && code == kOk && !state_().keyboardKeyed)
      releaseDue_ = true;
    return true;
  }
  Client& client = it->second;
  if (set.kind == SetRequest::Kind::Transmit && code == kOk) {
    if (set.on && !state_().keyboardKeyed)
      keyer_ = id;
    else if (keyer_ == id)
      keyer_.reset();
  }
  std::string reply = setReply(*client.waitingSet, code);
  client.waitingSet.reset();
  send(id, reply);
  if (clients_.count(id) && !paused_) serveLines(id, clients_.at(id), state_());
  dropIfDone(id);
  return true;
}

}  // namespace share
