// The installer's own exchange on the simulated line: how many characters it takes, and
// when it gives up.

#include "installer/exchange.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "platform/events.h"
#include "platform/line_peer.h"
#include "platform/simulated/simulated_machine.h"

namespace {

using platform::Micros;

// Answers each command with a fixed text; anything else goes unanswered.
class ScriptedPeer : public platform::LinePeer {
 public:
  explicit ScriptedPeer(std::map<std::string, std::string> replies)
      : replies_(std::move(replies)) {}
  // The whole command has to arrive in one call to match, since nothing is kept between calls. An
  // unknown one gets an empty string, which is how the time-out row is produced.
  std::string receive(std::string_view bytes, Micros) override {
    auto it = replies_.find(std::string(bytes));
    return it == replies_.end() ? std::string() : it->second;
  }
  std::optional<Micros> nextEvent() const override { return std::nullopt; }
  std::string advance(Micros) override { return {}; }

 private:
  std::map<std::string, std::string> replies_;
};

struct ExchangeCase {
  const char* what;
  std::string before;  // answered by the peer and left waiting before the exchange
  std::string command;
  std::size_t length;
  std::string reply;
  bool timedOut;
};

TEST(InstallerExchange, TakesExactlyTheExpectedCountOrTimesOut) {
  // 38 characters, of which the second row takes the first six, "IF0001". The peer has no answer
  // to "mr0000;", so those six can only come from what was already waiting.
  const std::string status38 = "IF00014250000     +00000000002000000 ;";
  const std::vector<ExchangeCase> cases = {
      {"a reply of the expected length", "", "id;", 6, "ID004;", false},
      {"characters already waiting beyond the count are taken at once", "if;", "mr0000;", 6,
       status38.substr(0, 6), false},
      {"no reply", "", "xx;", 6, "", true},
  };
  for (const ExchangeCase& c : cases) {
    SCOPED_TRACE(c.what);
    ScriptedPeer peer({{"id;", "ID004;"}, {"if;", status38}});
    platform::SimulatedMachine machine(std::filesystem::temp_directory_path(), &peer);
    platform::Events events(machine);
    ASSERT_TRUE(machine.openSerial(1));
    if (!c.before.empty()) {
      installer::sendCommand(events, c.before);
      // The pause gives the status time to come in, so that it is waiting when the exchange
      // begins.
      events.pause(Micros(1'000'000));
    }
    // Taken after the pause, so that only the exchange itself is timed.
    const Micros start = machine.now();
    installer::Exchanged got = installer::exchange(events, c.command, c.length);
    EXPECT_EQ(got.reply, c.reply);
    EXPECT_EQ(got.timedOut, c.timedOut);
    EXPECT_EQ(machine.beeps().size(), c.timedOut ? 3u : 0u);
    if (c.timedOut)
      EXPECT_GE(machine.now() - start, installer::kReplyTimeOut);
    else
      EXPECT_LT(machine.now() - start, Micros(1'000'000));
    // The reply timer has to be off after success and time-out alike, or it would still be running
    // during the next wait.
    EXPECT_FALSE(events.timerArmed());
  }
}

}  // namespace
