/*
 * Runs the simulated machine, mostly through the event layer, and compares exact virtual times,
 * which is possible because the clock moves only inside waits. One fixture joins a scripted radio,
 * the machine and the events for the serial line, keys, child programs and the ways a run stops.
 * The other has no radio and serves the network clients. A test scripts what is to come and when,
 * lets the program side write or wait, then checks the recorded traffic against the clock.
 */
#include "platform/simulated/simulated_machine.h"

#include <gtest/gtest.h>

#include "platform/events.h"

namespace platform {
namespace {

// Answers "q;" with "ANSWER;" and sends "TICK;" at 1 s of its own accord.
struct FakeRadio : LinePeer {
  std::vector<std::pair<Micros, std::string>> heard;
  std::optional<Micros> tick = 1s;
  bool cut = false;
  // The reply depends on the whole chunk being exactly "q;": the same command joined to another in
  // one call gets no answer. An empty string means silence.
  std::string receive(std::string_view bytes, Micros at) override {
    heard.emplace_back(at, std::string(bytes));
    return bytes == "q;" ? "ANSWER;" : "";
  }
  std::optional<Micros> nextEvent() const override { return tick; }
  std::string advance(Micros at) override {
    // Cleared before the reply, so the tick is sent once; nextEvent then has nothing to offer and
    // a wait with no other events can run dry.
    if (tick && *tick <= at) {
      tick.reset();
      return "TICK;";
    }
    return "";
  }
  bool hungUp() const override { return cut; }
};

struct SimulatedMachineTest : ::testing::Test {
  // The order of these members matters: the machine takes the radio's address and the events take
  // the machine, so each is built after what it uses and destroyed before it.
  FakeRadio radio;
  SimulatedMachine machine{"/tmp", &radio};
  Events events{machine};
};

TEST_F(SimulatedMachineTest, TheLineIsPacedAt4800Baud) {
  radio.tick.reset();
  ASSERT_TRUE(machine.openSerial(1));
  machine.serialWrite("q;");
  // Writing only queues the bytes. The clock has not moved, so nothing has reached the radio yet.
  ASSERT_EQ(radio.heard.size(), 0u);
  events.waitUntil([&] { return machine.serialWaiting() >= 7; }, 1s);
  ASSERT_EQ(radio.heard.size(), 1u);
  // The radio hears the write as one piece, at the time its last character is over.
  EXPECT_EQ(radio.heard[0].first, 2 * kCharacterTime);
  EXPECT_EQ(machine.now(), 9 * kCharacterTime);  // 2 characters out, 7 back
  EXPECT_EQ(machine.serialRead(100), "ANSWER;");
  EXPECT_EQ(machine.sentText(), "q;");
}

TEST_F(SimulatedMachineTest, BackToBackWritesQueueOnTheLine) {
  radio.tick.reset();
  ASSERT_TRUE(machine.openSerial(1));
  machine.serialWrite("ai0;");
  machine.serialWrite("rx;");
  events.pause(100ms);
  ASSERT_EQ(radio.heard.size(), 2u);
  // Both writes are made at time 0, but the second follows the first on the line: 4 characters and
  // then 3 put its end at 7 character times.
  EXPECT_EQ(radio.heard[1].first, 7 * kCharacterTime);
  EXPECT_EQ(machine.sentCommands(), (std::vector<std::string>{"ai0;", "rx;"}));
}

TEST_F(SimulatedMachineTest, AFullOutputBufferHoldsTheWriter) {
  radio.tick.reset();
  ASSERT_TRUE(machine.openSerial(1));
  for (int i = 0; i < 1000; ++i) events.writeSerial("ai0;");  // far more than the line takes
  EXPECT_EQ(machine.now(), Micros(0));                        // 4000 characters fit in the buffer
  EXPECT_EQ(machine.serialBacklog(), 0u);
  // Written straight to the machine, which does not wait for room: 4000 + 100 is 4 more than the
  // 4096 that fit, and those 4 are the backlog.
  machine.serialWrite(std::string(100, 'x'));
  EXPECT_EQ(machine.serialBacklog(), 4u);  // the port has not taken these yet
  // The event layer does wait for room. Of 8100 characters 4096 may still be unsent at the end, so
  // the clock must stand at 4004 character times.
  for (int i = 0; i < 1000; ++i) events.writeSerial("ai0;");
  // The writer waited until all but a buffer's worth had left.
  EXPECT_EQ(machine.now(), kCharacterTime * (8100 - 4096));
  // The sent text includes what still sits in the output buffer.
  EXPECT_EQ(machine.sentText().size(), 8100u);
}

TEST_F(SimulatedMachineTest, KeysAndTheTimerAreServedWhileTheWriterIsHeld) {
  radio.tick.reset();
  ASSERT_TRUE(machine.openSerial(1));
  std::vector<Micros> f1, ticks;
  // F1 is claimed, so its handler runs in the middle of the held write; the typed "a" has no claim
  // and has to stay queued.
  auto f1Key = events.claimKey(scan::kF1, false, [&] { f1.push_back(machine.now()); });
  events.setKeyState(f1Key, KeyState::Enabled);
  events.armTimer(1s, [&] { ticks.push_back(machine.now()); });
  machine.pressAt(2s, keys::function(1));
  machine.typeAt(3s, "a");
  // 6000 characters: the last 1904 wait for room, about 4.4 s.
  for (int i = 0; i < 1500; ++i) events.writeSerial("ai0;");
  EXPECT_EQ(machine.now(), kCharacterTime * (6000 - 4096));
  ASSERT_EQ(f1.size(), 1u);
  EXPECT_EQ(f1[0], 2s);
  // The timer repeats: a hold of about 4.4 s sees it fire at 1, 2, 3 and 4 s.
  EXPECT_EQ(ticks.size(), 4u);
  EXPECT_EQ(events.keysWaiting(), 1u);  // the typed key waits for its reader
  EXPECT_EQ(machine.sentText().size(), 6000u);
}

TEST_F(SimulatedMachineTest, ThePeerSpeaksOfItsOwnAccord) {
  ASSERT_TRUE(machine.openSerial(1));
  events.waitUntil([&] { return machine.serialWaiting() >= 5; }, 5s);
  // The tick falls due at 1 s, and its last character is complete five character times later.
  EXPECT_EQ(machine.now(), 1s + 5 * kCharacterTime);
  EXPECT_EQ(machine.serialRead(5), "TICK;");
}

TEST_F(SimulatedMachineTest, AClosedPortLosesWhatArrivesAndSendsNothing) {
  machine.serialWrite("q;");
  // The pause runs past the tick at 1 s while no port is open, so those characters must be
  // dropped, not kept for the later open.
  events.pause(2s);
  EXPECT_TRUE(radio.heard.empty());
  ASSERT_TRUE(machine.openSerial(2));
  EXPECT_EQ(machine.serialWaiting(), 0u);  // the tick came while closed
}

TEST_F(SimulatedMachineTest, AHungUpRadioIsSilent) {
  // The tick stays armed, so the silence covers the radio's own output as well as its answer.
  radio.cut = true;
  ASSERT_TRUE(machine.openSerial(1));
  machine.serialWrite("q;");
  bool answered = events.waitUntil([&] { return machine.serialWaiting() > 0; }, 3s);
  EXPECT_FALSE(answered);
  EXPECT_EQ(machine.now(), 3s);
}

TEST_F(SimulatedMachineTest, OpenFailureIsReported) {
  machine.setSerialOpenFailure("/dev/ttyUSB0: No such file or directory");
  Status s = machine.openSerial(1);
  EXPECT_FALSE(s);
  EXPECT_EQ(s.message, "/dev/ttyUSB0: No such file or directory");
  EXPECT_FALSE(machine.serialIsOpen());
}

TEST_F(SimulatedMachineTest, TypedTextArrivesAtItsTimes) {
  // One character every 20 ms: "a" at 1 s, "b" at 1.02 s, and the carriage return, read as Enter,
  // at 1.04 s.
  machine.typeAt(1s, "ab\r");
  EXPECT_EQ(events.waitKey(), keys::character('a'));
  EXPECT_EQ(machine.now(), 1s);
  EXPECT_EQ(events.waitKey(), keys::character('b'));
  EXPECT_EQ(events.waitKey(), keys::enter);
  EXPECT_EQ(machine.now(), 1040ms);
}

TEST_F(SimulatedMachineTest, WaitingForeverWithNothingToComeStopsTheRun) {
  radio.tick.reset();
  EXPECT_THROW(events.waitKey(), SimulationStopped);
}

TEST_F(SimulatedMachineTest, TheTimeLimitStopsARunawayProgram) {
  machine.setTimeLimit(10s);
  EXPECT_THROW(events.pause(20s), SimulationStopped);
}

TEST_F(SimulatedMachineTest, EndAndRestartAreThrown) {
  EXPECT_THROW(machine.endProcess(0), ProcessEnded);
  EXPECT_THROW(machine.restartProcess(), ProcessRestarted);
}

TEST_F(SimulatedMachineTest, ChildProgramsAreRecorded) {
  machine.setChildBehaviour([](const ChildRun& run) {
    return ChildResult{true, run.program == "varninst" ? 0 : 1, {}};
  });
  EXPECT_EQ(machine.runChild("varninst", {}).exitCode, 0);
  ASSERT_EQ(machine.children().size(), 1u);
  EXPECT_EQ(machine.children()[0].program, "varninst");
}

TEST_F(SimulatedMachineTest, TheWaitHookCanActOnWhatTheProgramShows) {
  radio.tick.reset();
  // The hook runs inside waitKey, before time moves, and types at the current time, so the key is
  // there for the very wait that called it.
  machine.setWaitHook([&] {
    if (machine.video().rowText(0, 1).substr(0, 5) == "Name?") machine.type("x");
  });
  machine.video().print("Name?");
  EXPECT_EQ(events.waitKey(), keys::character('x'));
}

}  // namespace
}  // namespace platform

namespace platform {
namespace {

struct SimulatedClientsTest : ::testing::Test {
  SimulatedMachine machine{"/tmp", nullptr};
  Events events{machine};

  // The limit of 1 MiB is far above what these clients send, so one call drains all that has
  // arrived.
  std::string readAll(int connection, bool& ended) {
    return machine.readConnection(connection, 1 << 20, ended);
  }
};

TEST_F(SimulatedClientsTest, AClientConnectsSendsAndIsAnsweredOnTheVirtualClock) {
  ASSERT_TRUE(machine.listenTcp("127.0.0.1", 0));
  // Port 0 leaves the choice to the machine, which gives 40000.
  EXPECT_EQ(machine.listeningPort(), 40000);
  int c = machine.connectClientAt(1s);
  machine.clientSendAt(c, 2s, "f\n");
  // The client is due at 1 s and the clock is still at 0.
  EXPECT_FALSE(machine.acceptConnection());
  machine.waitForInput(5s);  // a wait wakes for the connection
  auto accepted = machine.acceptConnection();
  ASSERT_TRUE(accepted);
  EXPECT_EQ(*accepted, c);
  EXPECT_EQ(machine.now(), 1s);
  // Set to the opposite of what is expected, so the check shows that the read writes it: an empty
  // read alone does not mean the peer has gone.
  bool ended = true;
  EXPECT_EQ(readAll(c, ended), "");
  EXPECT_FALSE(ended);
  machine.waitForInput(10s);
  EXPECT_EQ(machine.now(), 2s);
  EXPECT_EQ(readAll(c, ended), "f\n");
  ASSERT_TRUE(machine.writeConnection(c, "14250000\n"));
  ASSERT_EQ(machine.clientReceived(c).size(), 1u);
  EXPECT_EQ(machine.clientReceived(c)[0].at, 2s);
  EXPECT_EQ(machine.clientText(c), "14250000\n");
}

TEST_F(SimulatedClientsTest, NothingListeningRefusesAndClosingIsSeenBothWays) {
  // Refusal is decided at the moment of connecting; listening later does not revive this client.
  int early = machine.connectClientAt(1s);
  machine.waitForInput(2s);
  EXPECT_TRUE(machine.clientRefused(early));
  ASSERT_TRUE(machine.listenTcp("::1", 4532));
  int leaving = machine.connectClientAt(3s);
  // Connecting, sending and closing all fall at 3 s, so the data and the end are both there at the
  // first read.
  machine.clientSendAt(leaving, 3s, "q\n");
  machine.clientCloseAt(leaving, 3s);
  int staying = machine.connectClientAt(3s);
  machine.waitForInput(4s);
  ASSERT_TRUE(machine.acceptConnection());
  ASSERT_TRUE(machine.acceptConnection());
  bool ended = false;
  EXPECT_EQ(readAll(leaving, ended), "q\n");  // what it sent before closing still arrives
  EXPECT_TRUE(ended);
  EXPECT_FALSE(machine.writeConnection(leaving, "x"));
  EXPECT_FALSE(machine.clientClosedByProgram(staying));
  // Closing the network also closes accepted connections, not just the listener.
  machine.closeNetwork();
  EXPECT_TRUE(machine.clientClosedByProgram(staying));
  EXPECT_EQ(machine.listeningPort(), 0);
}

TEST_F(SimulatedClientsTest, AClientThatStopsReadingFillsTheOutputBufferThenIsRefused) {
  ASSERT_TRUE(machine.listenTcp("127.0.0.1", 4532));
  int c = machine.connectClientAt(0s);
  machine.setClientReadLimit(c, 10);
  machine.waitForInput(1s);
  ASSERT_TRUE(machine.acceptConnection());
  // A chunk is taken whole or not at all. After 64 chunks, 65536 bytes, the client has read 10 and
  // 65526 are buffered; the 10 bytes of room cannot hold another 1024, so the total stops exactly
  // at the limit.
  std::string chunk(1024, 'x');
  std::size_t accepted = 0;
  while (machine.writeConnection(c, chunk)) accepted += chunk.size();
  EXPECT_EQ(machine.clientText(c), std::string(10, 'x'));
  EXPECT_EQ(accepted, Machine::kConnectionOutputLimit);  // 10 read, 64 KB buffered, then no more
}

TEST_F(SimulatedClientsTest, ListenFailureIsReported) {
  machine.setListenFailure("127.0.0.1:4532: Address already in use");
  Status s = machine.listenTcp("127.0.0.1", 4532);
  EXPECT_FALSE(s);
  EXPECT_EQ(s.message, "127.0.0.1:4532: Address already in use");
  EXPECT_EQ(machine.listeningPort(), 0);
}

}  // namespace
}  // namespace platform
