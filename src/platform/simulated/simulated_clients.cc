// The simulated machine's network: scripted clients on the virtual clock.

#include "platform/simulated/simulated_machine.h"

namespace platform {

namespace {
// The port a listener on port 0 is given.
constexpr int kFreePort = 40000;
}  // namespace

// The lookup behind the scripting calls. An unknown id stops the simulation, where clients_[id]
// would quietly make a new client.
SimulatedMachine::Client& SimulatedMachine::client(int id) {
  auto it = clients_.find(id);
  if (it == clients_.end()) throw SimulationStopped{"no client " + std::to_string(id)};
  return it->second;
}

int SimulatedMachine::connectClientAt(Micros at) {
  // Ids start at 1 and go one past the highest: after 1 and 2 comes 3.
  int id = clients_.empty() ? 1 : clients_.rbegin()->first + 1;
  clients_[id].connectAt = at;
  return id;
}

void SimulatedMachine::clientSendAt(int id, Micros at, std::string bytes) {
  client(id).sends.emplace(at, std::move(bytes));
}

void SimulatedMachine::clientCloseAt(int id, Micros at) { client(id).closeAt = at; }

// Ends the client's input as clientCloseAt does, but with stillReads set writeConnection goes on
// delivering to it.
void SimulatedMachine::clientEndSendingAt(int id, Micros at) {
  client(id).closeAt = at;
  client(id).stillReads = true;
}

void SimulatedMachine::setClientReadLimit(int id, std::size_t bytes) {
  client(id).readLimit = bytes;
}

const std::vector<ClientEntry>& SimulatedMachine::clientReceived(int id) const {
  // Outlives the call, so that an unknown id can be answered with a reference too.
  static const std::vector<ClientEntry> none;
  auto it = clients_.find(id);
  return it == clients_.end() ? none : it->second.received;
}

std::string SimulatedMachine::clientText(int id) const {
  std::string all;
  for (const ClientEntry& e : clientReceived(id)) all += e.bytes;
  return all;
}

bool SimulatedMachine::clientRefused(int id) const {
  auto it = clients_.find(id);
  return it != clients_.end() && it->second.state == Client::State::Refused;
}

bool SimulatedMachine::clientClosedByProgram(int id) const {
  auto it = clients_.find(id);
  return it != clients_.end() && it->second.closedByProgram;
}

// The time waitForInput may move the clock to next, or kForever when no client has anything
// planned. Refused clients and those that have closed no longer count.
Micros SimulatedMachine::nextClientEvent() const {
  Micros next = kForever;
  for (const auto& [id, c] : clients_) {
    if (c.state == Client::State::Waiting) next = std::min(next, c.connectAt);
    if (!c.open() || c.closedByClient) continue;
    if (!c.sends.empty()) next = std::min(next, c.sends.begin()->first);
    if (c.closeAt) next = std::min(next, *c.closeAt);
  }
  return next;
}

// Applies what is due by now_ and tells whether the program could notice any of it, which is what
// ends a wait. A refused client does not count, since nothing reaches the program.
bool SimulatedMachine::runClients() {
  bool visible = false;
  for (auto& [id, c] : clients_) {
    if (c.state == Client::State::Waiting && c.connectAt <= now_) {
      // Decided at the moment of connecting: a listener opened later does not help a client
      // already refused.
      c.state = listenPort_ != 0 ? Client::State::Connected : Client::State::Refused;
      visible |= c.state == Client::State::Connected;
    }
    if (!c.open() || c.closedByClient) continue;
    // A client connected just above goes on to its sends in the same pass, earliest first.
    while (!c.sends.empty() && c.sends.begin()->first <= now_) {
      c.arrived += c.sends.begin()->second;
      c.sends.erase(c.sends.begin());
      visible = true;
    }
    if (c.closeAt && *c.closeAt <= now_ && c.sends.empty()) {
      c.closedByClient = true;
      visible = true;
    }
  }
  return visible;
}

Status SimulatedMachine::listenTcp(const std::string& address, int port) {
  // A new listen drops the old listener and its connections first, even if the new one then fails.
  closeNetwork();
  if (!listenFailure_.empty()) return Status::failure(listenFailure_);
  listenAddress_ = address;
  // Port 0 becomes 40000; 4532 stays 4532.
  listenPort_ = port == 0 ? kFreePort : port;
  return Status::success();
}

void SimulatedMachine::closeNetwork() {
  // The open connections go with the listener. Clients still waiting are left as they are and meet
  // whatever listener there is when their time comes.
  for (auto& [id, c] : clients_)
    if (c.open()) c.closedByProgram = true;
  listenPort_ = 0;
}

std::optional<int> SimulatedMachine::acceptConnection() {
  // Brings in clients due at this moment, so that accepting does not depend on a wait just before.
  // One client is handed out per call, lowest id first.
  runClients();
  for (auto& [id, c] : clients_) {
    if (!c.open() || c.accepted) continue;
    c.accepted = true;
    return id;
  }
  return std::nullopt;
}

std::string SimulatedMachine::readConnection(int connection, std::size_t maxBytes, bool& ended) {
  runClients();
  ended = false;
  auto it = clients_.find(connection);
  // An unknown, unaccepted or closed connection reads as ended, so that a caller's loop over it
  // stops.
  if (it == clients_.end() || !it->second.accepted || !it->second.open()) {
    ended = true;
    return {};
  }
  Client& c = it->second;
  std::string bytes = c.arrived.substr(0, maxBytes);
  c.arrived.erase(0, bytes.size());
  // The end is told once everything has been taken: of 10 bytes read 4 at a time, the reads give
  // 4, 4 and 2, and the third sets ended.
  if (c.closedByClient && c.arrived.empty()) ended = true;
  return bytes;
}

bool SimulatedMachine::writeConnection(int connection, std::string_view bytes) {
  auto it = clients_.find(connection);
  if (it == clients_.end() || !it->second.accepted || !it->second.open() ||
      (it->second.closedByClient && !it->second.stillReads))
    return false;
  Client& c = it->second;
  // With a limit of 100 and 80 taken there is room for 20, so a write of 50 delivers 20 and leaves
  // 30 unread. The inner min keeps the unsigned subtraction from wrapping when the limit was set
  // below what is already taken.
  std::size_t room = c.readLimit ? *c.readLimit - std::min(*c.readLimit, c.taken) : bytes.size();
  std::size_t taken = std::min(room, bytes.size());
  std::size_t left = bytes.size() - taken;
  // Checked before anything is changed: a refused write delivers nothing, not even the part that
  // had room.
  if (c.unread + left > kConnectionOutputLimit) return false;
  if (taken > 0) c.received.push_back(ClientEntry{now_, std::string(bytes.substr(0, taken))});
  c.taken += taken;
  c.unread += left;
  return true;
}

void SimulatedMachine::closeConnection(int connection) {
  auto it = clients_.find(connection);
  if (it == clients_.end()) return;
  if (it->second.open()) it->second.closedByProgram = true;
}

// Looks in the scripted table alone, so the variables of the real process do not leak into a run.
std::optional<std::string> SimulatedMachine::environment(const std::string& name) {
  auto it = environment_.find(name);
  if (it == environment_.end()) return std::nullopt;
  return it->second;
}

}  // namespace platform
