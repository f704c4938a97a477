// Loading the current set into the radio: the 40 memory writes as they go on the wire,
// in the banked and the plain channel form, and what the radio holds afterwards.

#include "memories/memory_loading.h"

#include <gtest/gtest.h>

#include "core/memory_sets.h"
#include "core/memory_write.h"
#include "harness/varnmain_run.h"
#include "platform/simulated/simulated_machine.h"
#include "radio/status_message.h"
#include "sim/ts940.h"
#include "varnmain/varnmain_commands.h"

namespace {

using namespace std::chrono_literals;
using Wire = std::vector<std::string>;

// Sets up the context by hand around a simulated radio, so a test can call the loading code
// directly. Member order matters: the machine is built from the folder's path and the radio's
// address, and the context from the machine, so each must be declared after what it uses.
struct Loading {
  explicit Loading(sim::Identity identity) : radio(identity) {
    folder.copyFixture("installed");
    machine.openSerial(1);
    ctx.link.identity = radio::identityOf(identity == sim::Identity::id003 ? "ID003;" : "ID004;");
    ctx.sets.currentMemoryFileName = "DEFAULT.MRY";
    // A snapshot of the radio as it stands now: a test that changes the radio afterwards has to
    // decode the status again before loading.
    ctx.radioStatus = *radio::decodeStatus(radio.statusMessage(), ctx.link.identity.channelForm);
    ctx.cursorRow = 21;
  }
  harness::TempFolder folder;
  sim::Ts940 radio;
  platform::SimulatedMachine machine{folder.path(), &radio};
  core::ProgramContext ctx{machine, varnmain::kCommands};
};

TEST(LoadTransceiverMemories, WritesEveryChannelInTheRadiosForm) {
  for (auto identity : {sim::Identity::id003, sim::Identity::id004}) {
    bool banked = identity == sim::Identity::id003;
    Loading l(identity);
    platform::Micros began = l.machine.now();
    memories::loadTransceiverMemories(l.ctx);
    platform::Micros took = l.machine.now() - began;
    // In the plain form the load returns within 100 ms, long before the line can carry 40 writes
    // of 24 characters, so the radio's memories can be checked only after this wait.
    l.machine.waitForInput(l.machine.now() + 3s);  // 960 characters take two seconds at 4800 baud
    Wire sent = l.machine.sentCommands();
    ASSERT_EQ(sent.size(), 40u);
    EXPECT_EQ(sent[0], banked ? "MW0100000018400003"
                                "00000;"
                              : "MW0000000018400003"
                                "00000;");
    // The banked form turns the tens digit into a bank counted from 1, followed by 0 and the units
    // digit: channel 25 is 025 in the plain form and 305 in the banked one.
    EXPECT_EQ(sent[25], banked ? "MW0305000072000001"
                                 "00000;"
                               : "MW0025000072000001"
                                 "00000;");
    // A channel with no frequency and no mode.
    EXPECT_EQ(sent[18], std::string(banked ? "MW0208" : "MW0018") + "000000000000" + "00000;");
    EXPECT_EQ(l.radio.state().memories[12], (sim::MemoryChannel{21'300'000, 2, false}));
    EXPECT_EQ(l.radio.state().memories[18], (sim::MemoryChannel{0, 0, false}));
    // A banked radio is given a third of a second for each channel.
    if (banked)
      EXPECT_GE(took, 13s);
    else
      EXPECT_LT(took, 100ms);
    EXPECT_EQ(l.machine.video().rowText(0, 22).substr(5, 12), "Loading XCVR");
  }
}

TEST(LoadTransceiverMemories, BankedRadioOnAMemoryChannelIsMovedToVfoAAndBack) {
  for (auto identity : {sim::Identity::id003, sim::Identity::id004}) {
    Loading l(identity);
    l.radio.panel("channel 7", 0us);
    l.radio.panel("source m", 0us);
    // The fixture decoded its status before the panel lines above, so without this the load would
    // still see the old source.
    l.ctx.radioStatus =
        *radio::decodeStatus(l.radio.statusMessage(), l.ctx.link.identity.channelForm);
    memories::loadTransceiverMemories(l.ctx);
    l.machine.waitForInput(l.machine.now() + 3s);
    Wire sent = l.machine.sentCommands();
    if (identity == sim::Identity::id003) {
      // The 40 writes plus one source command before them and one after.
      ASSERT_EQ(sent.size(), 42u);
      EXPECT_EQ(sent.front(), "fn0;");
      EXPECT_EQ(sent.back(), "fn2;");
    } else {
      EXPECT_EQ(sent.size(), 40u);
    }
    EXPECT_EQ(l.radio.state().source, sim::kMemory);
  }
}

TEST(LoadTransceiverMemories, FilesScreenShowsTheMessageAloneOnRow25) {
  Loading l(sim::Identity::id004);
  l.ctx.screen.displayMode = screen::DisplayMode::MemoryFiles;
  l.ctx.cursorRow = 25;
  l.machine.video().locate(25, 1);
  // Fills the row so that leftovers would show: the 12 characters of the message must be followed
  // by 68 blanks.
  l.machine.video().print(std::string(80, 'x'));
  memories::loadTransceiverMemories(l.ctx);
  EXPECT_EQ(l.machine.video().rowText(0, 25), "Loading XCVR" + std::string(68, ' '));
}

// The rewrite touches the three channel digits alone, so the letters' case and a space in place of
// the first zero come through unchanged: 012 becomes 202.
TEST(SendMemoryWrite, RewritesOnlyThePlainChannelFormOfABankedRadio) {
  struct Case {
    const char* command;
    bool banked;
    const char* sent;
  } cases[] = {
      {"MW0025000142500002"
       "00000;",
       true,
       "MW0305000142500002"
       "00000;"},
      {"MW0025000142500002"
       "00000;",
       false,
       "MW0025000142500002"
       "00000;"},
      {"mw 012000000000000     ;", true, "mw 202000000000000     ;"},
      {"Mw0012000142750002"
       "00000;",
       true,
       "Mw0202000142750002"
       "00000;"},
      {"Mw0202000142750002"
       "00000;",
       true,
       "Mw0202000142750002"
       "00000;"},  // already banked
  };
  for (const Case& c : cases) {
    // A new fixture for each case, so the sent text holds that one command and nothing from the
    // case before.
    Loading l(c.banked ? sim::Identity::id003 : sim::Identity::id004);
    core::sendMemoryWrite(l.ctx, c.command);
    EXPECT_EQ(l.machine.sentText(), c.sent) << c.command;
  }
}

}  // namespace
