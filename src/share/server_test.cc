/*
 * Runs a server against simulated clients on a simulated clock, so that exact reply times can be
 * checked. A test schedules connections, requests and closings at absolute times and then lets
 * time pass, while the fixture's background service answers. A plain events.pause() runs no sets;
 * mainLoopUntil() stands in for the main loop and records in `ran` what it ran. The server sees
 * the radio through `state`, which the tests and the set runner change directly.
 */
#include "share/server.h"

#include <gtest/gtest.h>

#include "platform/events.h"
#include "platform/simulated/simulated_machine.h"

namespace share {
namespace {

using namespace std::chrono_literals;
using platform::Micros;

// Member order matters: the server is destroyed before the state, events and machine declared
// above it, and its destructor still calls close().
struct ServerTest : ::testing::Test {
  platform::SimulatedMachine machine{"/tmp", nullptr};
  platform::Events events{machine};
  RadioState state;
  Server server{machine, [this] { return state; }};
  std::vector<SetRequest> ran;

  void SetUp() override {
    // The two VFOs differ in frequency and mode, so a reply shows which one was read.
    state.vfoA = 14'250'000;
    state.vfoB = 7'050'000;
    state.modeA = 2;
    state.modeB = 1;
    state.keyboardTransmit = true;
    ASSERT_TRUE(server.open(ListenAddress{}));
    events.addBackgroundService([this] { server.service(); }, [this] { return server.nextDue(); });
  }

  // A main loop that runs each set as it comes, taking `cost` of waiting on the radio.
  void mainLoopUntil(Micros end, Micros cost = 0ms) {
    while (machine.now() < end) {
      // Ends at a waiting set or at `end`; with none waiting, runNextSet() runs nothing and the
      // loop checks the clock again.
      events.waitUntil([this] { return server.setWaiting(); }, end);
      server.runNextSet([&](const SetRequest& set) {
        ran.push_back(set);
        // Of all sets, just a transmit set changes the state: a read after "F VFOA 14074000" still
        // gives 14250000.
        if (set.kind == SetRequest::Kind::Transmit) state.transmitting = set.on;
        // Pausing inside the runner keeps the set running while the background service goes on
        // answering other clients.
        if (cost > 0ms) events.pause(cost);
        return static_cast<int>(kOk);
      });
    }
  }

  int client(Micros at, std::string requests = "") {
    int c = machine.connectClientAt(at);
    if (!requests.empty()) machine.clientSendAt(c, at, std::move(requests));
    return c;
  }
};

TEST_F(ServerTest, ReadsAreAnsweredAtOnceAndCostNothingOnTheLine) {
  int c = client(1s, "\\chk_vfo\nf VFOA\nm VFOB\n");
  events.pause(2s);
  // Three requests give three replies, although the mode's reply has two lines.
  ASSERT_EQ(machine.clientReceived(c).size(), 3u);
  EXPECT_EQ(machine.clientText(c), "1\n14250000\nLSB\n2400\n");
  for (const auto& e : machine.clientReceived(c)) EXPECT_EQ(e.at, 1s);
  EXPECT_EQ(machine.sentText(), "");
}

TEST_F(ServerTest, SetsRunOneAtATimeInArrivalOrderAndARequestWaitsBehindItsClientsSet) {
  int first = client(1s, "F VFOA 14074000\nf VFOA\n");
  int second = client(1s + 10ms, "M VFOB CW 500\n");
  int reader = client(1s + 20ms, "f VFOB\n");
  mainLoopUntil(3s, 100ms);
  ASSERT_EQ(ran.size(), 2u);
  EXPECT_EQ(ran[0].kind, SetRequest::Kind::Frequency);
  EXPECT_EQ(ran[1].kind, SetRequest::Kind::Mode);
  EXPECT_EQ(machine.clientText(reader), "7050000\n");  // not held up by the sets
  EXPECT_EQ(machine.clientReceived(reader)[0].at, 1s + 20ms);
  // The first client's read came after its set's reply, not before it.
  EXPECT_EQ(machine.clientText(first), "RPRT 0\n14250000\n");
  // The first set runs from 1 s to 1.1 s. The second, there since 1.01 s, starts after it and is
  // answered at 1.2 s.
  EXPECT_EQ(machine.clientReceived(first)[0].at, 1s + 100ms);
  EXPECT_EQ(machine.clientText(second), "RPRT 0\n");
  EXPECT_EQ(machine.clientReceived(second)[0].at, 1s + 200ms);
}

// A set waits for its turn however long a command of the function keys runs: it is
// never answered "busy", and a read behind it waits with it.
TEST_F(ServerTest, ASetWaitsForItsTurnAndIsNeverRefusedAsBusy) {
  // The leading "+" asks for the extended reply, which repeats the command and its arguments
  // before the code.
  int c = client(1s, "+T VFOA 1\nt VFOA\n");
  events.pause(5s);  // no main loop runs the set meanwhile
  EXPECT_EQ(machine.clientText(c), "");
  EXPECT_TRUE(server.setWaiting());
  ASSERT_TRUE(server.nextSet());
  // Looking at the next set does not take it off the queue: the loop below still runs it.
  EXPECT_EQ(server.nextSet()->kind, SetRequest::Kind::Transmit);
  mainLoopUntil(7s);
  EXPECT_EQ(machine.clientText(c), "set_ptt: VFOA,1\nRPRT 0\n1\n");
  EXPECT_FALSE(server.setWaiting());
}

TEST_F(ServerTest, TheRadioGoesBackToReceiveWhenTheKeyingClientLeaves) {
  int keyer = client(1s, "T VFOA 1\n");
  machine.clientCloseAt(keyer, 2s);
  mainLoopUntil(3s);
  ASSERT_EQ(ran.size(), 2u);
  EXPECT_TRUE(ran[0].on);
  // No client sent this second set; the server hands its return to receive to the same runner.
  EXPECT_EQ(ran[1].kind, SetRequest::Kind::Transmit);
  EXPECT_FALSE(ran[1].on);
  EXPECT_FALSE(state.transmitting);
}

TEST_F(ServerTest, TheRadioGoesBackToReceiveWhenTheKeyingClientIsSilentTooLong) {
  server.setTransmitLimit(10s);
  int keyer = client(1s, "T VFOA 1\n");
  machine.clientSendAt(keyer, 5s, "t VFOA\n");  // heard at 5 s: the limit runs from there
  int other = client(1s, "f\n");
  machine.clientSendAt(other, 12s, "f\n");  // another client's requests do not count
  // Counted from the keying at 1 s the limit would have ended at 11 s; counted from 5 s it ends at
  // 15 s, between the two loops.
  mainLoopUntil(14s);
  EXPECT_TRUE(state.transmitting);
  mainLoopUntil(16s);
  ASSERT_EQ(ran.size(), 2u);
  EXPECT_FALSE(ran[1].on);
  EXPECT_FALSE(state.transmitting);
  // The forced return to receive sends the keying client nothing, and its connection stays open.
  EXPECT_EQ(machine.clientText(keyer), "RPRT 0\n1\n");
  EXPECT_FALSE(machine.clientClosedByProgram(keyer));
}

TEST_F(ServerTest, AKeyingClientThatSaysReceiveOrAReleaseByTheOperatorEndsTheWatch) {
  int keyer = client(1s, "T VFOA 1\nT VFOA 0\n");
  machine.clientCloseAt(keyer, 2s);
  mainLoopUntil(3s);
  EXPECT_EQ(ran.size(), 2u);  // nothing more when it leaves

  int again = client(4s, "T VFOA 1\n");
  mainLoopUntil(5s);
  // The server learns of this through its state source, so the client leaving at 6 s no longer
  // holds the transmitter and no fourth set runs.
  state.transmitting = false;  // PgDn at the keyboard
  machine.clientCloseAt(again, 6s);
  mainLoopUntil(7s);
  EXPECT_EQ(ran.size(), 3u);
}

TEST_F(ServerTest, GarbageIsAnsweredAndAnOverlongLineOrAStalledReaderIsLetGo) {
  int garbage = client(1s, "\x01\x02\x03\n%hello\n\xff\xfe\n");
  int longLine = client(1s, std::string(2000, 'f'));
  int stalled = client(1s);
  machine.setClientReadLimit(stalled, 100);
  std::string flood;
  for (int i = 0; i < 20000; ++i) flood += "\\dump_state\n";
  // 8000 characters are 666 whole lines of 12 and a piece of the next. 200 such lots, 10 ms apart,
  // ask for far more than the 100 bytes this client reads.
  machine.clientSendAt(stalled, 1s, flood.substr(0, 8000));
  for (int i = 1; i < 200; ++i) machine.clientSendAt(stalled, 1s + i * 10ms, flood.substr(0, 8000));
  int polite = client(1s, "f VFOA\n");
  // Sent after the flood has ended at 2.99 s, to show that the server still serves the others.
  machine.clientSendAt(polite, 4s, "f VFOB\n");
  events.pause(5s);
  EXPECT_EQ(machine.clientText(garbage), "RPRT -4\nRPRT -4\nRPRT -4\n");
  EXPECT_FALSE(machine.clientClosedByProgram(garbage));
  EXPECT_TRUE(machine.clientClosedByProgram(longLine));
  EXPECT_TRUE(machine.clientClosedByProgram(stalled));
  EXPECT_EQ(machine.clientText(polite), "14250000\n7050000\n");
}

TEST_F(ServerTest, AClientThatSendsAndClosesHasItsRequestsCarriedOut) {
  int c = client(1s, "f VFOA\nF VFOA 7074000\n");
  machine.clientCloseAt(c, 1s);
  int rude = client(1s, "f VFOB\n" + std::string(2000, 'x'));
  mainLoopUntil(3s);
  ASSERT_EQ(ran.size(), 1u);
  EXPECT_EQ(ran[0].hertz, 7'074'000);
  EXPECT_EQ(machine.clientText(c), "");              // it was gone before any reply
  EXPECT_EQ(machine.clientText(rude), "7050000\n");  // answered, then let go for the long line
  EXPECT_TRUE(machine.clientClosedByProgram(rude));
  // The closed client was kept until its set had run, and then dropped as well.
  EXPECT_EQ(server.clientCount(), 0u);
}

TEST_F(ServerTest, ManyClientsAtOnceAndTheOnesPastTheLimitAreTurnedAway) {
  std::vector<int> clients;
  for (std::size_t i = 0; i < Server::kMaxClients + 2; ++i)
    clients.push_back(client(1s, "f VFOA\n"));
  events.pause(2s);
  int served = 0, turnedAway = 0;
  for (int c : clients) {
    if (machine.clientText(c) == "14250000\n") ++served;
    if (machine.clientClosedByProgram(c)) ++turnedAway;
  }
  // With 18 clients connecting at once, 16 are answered and the other two are closed.
  EXPECT_EQ(served, static_cast<int>(Server::kMaxClients));
  EXPECT_EQ(turnedAway, 2);
}

TEST_F(ServerTest, WhilePausedRequestsWaitAndQuitClosesAfterItsReply) {
  server.setPaused(true);
  int c = client(1s, "f VFOA\nq\nf VFOA\n");
  events.pause(3s);
  EXPECT_EQ(machine.clientText(c), "");
  server.setPaused(false);
  events.pause(1s);
  // The second "f VFOA" stands behind the "q" and gets no reply.
  EXPECT_EQ(machine.clientText(c), "14250000\nRPRT 0\n");
  EXPECT_TRUE(machine.clientClosedByProgram(c));
}

TEST_F(ServerTest, ClosingTheServerClosesEveryClientAndOffListensNowhere) {
  int c = client(1s);
  events.pause(2s);
  server.close();
  EXPECT_TRUE(machine.clientClosedByProgram(c));
  ListenAddress off;
  off.off = true;
  // Opening with the address off succeeds and leaves no listening port, so the late client is
  // refused instead of accepted and closed.
  EXPECT_TRUE(server.open(off));
  EXPECT_FALSE(server.isOpen());
  int late = client(3s);
  events.pause(4s);
  EXPECT_TRUE(machine.clientRefused(late));
}

}  // namespace
}  // namespace share
