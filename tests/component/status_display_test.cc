// The status display on the simulated machine, fed by the radio model: each test puts
// the radio in a state from its front panel, asks it for a status message and looks at
// the screen the handler leaves.

#include "core/status_display.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <utility>

#include "commands/increment_command.h"
#include "core/memory_sets.h"
#include "core/radio_sharing.h"
#include "harness/shown_screen.h"
#include "harness/varnmain_run.h"
#include "radio/memory_channel.h"
#include "screen/drawing.h"
#include "screen/memory_entries.h"
#include "varnmain/varnmain_commands.h"

namespace {

using platform::Micros;
using namespace std::chrono_literals;

const std::string kSep = std::string(3, '\xC4') + std::string(16, '\xC4');
const std::string kLineA = "14.250.00 USB VA";
const std::string kLineB = " 7.050.00 LSB VB";
const std::string kLineM0 = " 1.840.00 LSB 00";  // the radio's preset channel 00

std::uint8_t attrOf(screen::ColourPair p) { return static_cast<std::uint8_t>((p.bg << 4) | p.fg); }

struct StatusDisplay : ::testing::Test {
  explicit StatusDisplay(sim::Identity identity = sim::Identity::id003) : radio(identity) {}

  harness::TempFolder folder;
  sim::Ts940 radio;
  platform::SimulatedMachine machine{folder.path(), &radio};
  core::ProgramContext ctx{machine, varnmain::kCommands};

  void SetUp() override { useScheme({7, 1, true, false}); }

  void useScheme(screen::ColourScheme scheme) {
    screen::applyColourScheme(ctx.screen, scheme);
    machine.video().setColour(ctx.screen.normal.fg, ctx.screen.normal.bg);
    machine.video().clear();
    for (int n = 0; n < screen::kMemoryCount; ++n) {
      auto i = static_cast<std::size_t>(n);
      ctx.sets.currentSet.full[i] = radio::channelDigits(n) + std::string(15, 'c');
      ctx.sets.currentSet.compact[i] = radio::channelDigits(n) + std::string(13, 'c');
    }
    ctx.link.identity =
        radio::identityOf(radio.state().identity == sim::Identity::id003 ? "ID003;" : "ID004;");
    ctx.vfoModeDigit = {2, 1};  // as the start-up reads them from the radio
    ASSERT_TRUE(radio::openRadioPort(ctx.link));
    core::initialiseStatusDisplay(ctx);
  }

  void panel(const std::string& line) { ASSERT_EQ(radio.panel(line, machine.now()), "") << line; }

  // The radio's answer to "if;" arrives as a status message, as it does for the commands
  // that want the display brought up to date; meanwhile runs once it has come.
  void handleStatus(const std::function<void()>& meanwhile = {}) {
    radio::send(ctx.link, "if;");
    ASSERT_TRUE(
        ctx.events.waitUntil([&] { return radio::statusWaiting(ctx.link); }, machine.now() + 1s));
    if (meanwhile) meanwhile();
    core::statusHandler(ctx);
  }

  // The reply to the status handler's "fa;" comes garbled.
  void garbleVfoAReply() {
    panel("cut 0");
    panel("garbage FA0001427000;;");
  }

  std::string text(int row, int column, std::size_t length) const {
    return harness::shownText(const_cast<platform::SimulatedMachine&>(machine).video(), row, column,
                              static_cast<int>(length));
  }
  std::uint8_t attr(int row, int column) {
    return machine.video().cell(machine.video().shownPage(), row, column).attr;
  }
  std::uint8_t normal() const { return attrOf(ctx.screen.normal); }
  std::uint8_t emphasis() const { return attrOf(ctx.screen.emphasis); }
};

// --- the source list ---

struct Situation {
  const char* name;
  const char* source;  // front-panel word
  bool split;
  int lastVfo;
  std::array<std::string, 5> rows;  // rows 2 to 6 from column 23
  int litRows;                      // the rows above the first separator
};

const Situation kSituations[] = {
    {"VfoA", "a", false, 0, {"TR " + kLineA, kSep, "TR " + kLineB, "TR " + kLineM0, kSep}, 1},
    {"VfoASplit", "a", true, 0, {"RX " + kLineA, "TX " + kLineB, kSep, "TR " + kLineM0, kSep}, 2},
    {"VfoB", "b", false, 1, {"TR " + kLineB, kSep, "TR " + kLineA, "TR " + kLineM0, kSep}, 1},
    {"VfoBSplit", "b", true, 1, {"RX " + kLineB, "TX " + kLineA, kSep, "TR " + kLineM0, kSep}, 2},
    {"Memory", "m", false, 0, {"TR " + kLineM0, kSep, "TR " + kLineA, "TR " + kLineB, kSep}, 1},
    {"MemorySplitLastA",
     "m",
     true,
     0,
     {"TR " + kLineM0, kSep, "RX " + kLineA, "TX " + kLineB, kSep},
     1},
    {"MemorySplitLastB",
     "m",
     true,
     1,
     {"TR " + kLineM0, kSep, "RX " + kLineB, "TX " + kLineA, kSep},
     1},
};

void PrintTo(const Situation& s, std::ostream* os) { *os << s.name; }

struct RowTable : StatusDisplay, ::testing::WithParamInterface<Situation> {};

TEST_P(RowTable, RowsAndEmphasisFollowSourceSplitAndLastVfo) {
  const Situation& s = GetParam();
  panel(std::string("source ") + s.source);
  panel(s.split ? "split on" : "split off");
  // On a memory channel the status leaves split and the last VFO as they were known.
  ctx.splitOn = s.split ? 1 : 0;
  ctx.lastVfo = s.lastVfo;
  handleStatus();
  for (int i = 0; i < 5; ++i) {
    SCOPED_TRACE("row " + std::to_string(i + 2));
    EXPECT_EQ(harness::utf8(text(i + 2, 23, 19)),
              harness::utf8(s.rows[static_cast<std::size_t>(i)]));
    EXPECT_EQ(attr(i + 2, 23), i < s.litRows ? emphasis() : normal());
    EXPECT_EQ(attr(i + 2, 41), i < s.litRows ? emphasis() : normal());
  }
  EXPECT_EQ(ctx.lastVfo, s.lastVfo);
  EXPECT_EQ(ctx.splitOn, s.split ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(SevenSituations, RowTable, ::testing::ValuesIn(kSituations),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(StatusDisplay, TransmittingSplitStillListsTheReceiveVfoFirst) {
  panel("split on");
  panel("tx on");  // the radio now reports VFO B, the one it transmits on
  handleStatus();
  EXPECT_EQ(text(2, 23, 19), "RX " + kLineA);
  EXPECT_EQ(text(3, 23, 19), "TX " + kLineB);
  EXPECT_EQ(attr(2, 23), emphasis());
  EXPECT_EQ(attr(3, 23), emphasis());
  EXPECT_EQ(harness::utf8(text(4, 23, 19)), harness::utf8(kSep));
  EXPECT_EQ(text(5, 23, 19), "TR " + kLineM0);
  EXPECT_TRUE(ctx.transmitting);
  // The receive panel shows VFO A; the transmit panel is the lit one now.
  EXPECT_EQ(text(3, 5, 13), "14.250.00 USB");
  EXPECT_EQ(text(7, 5, 13), " 7.050.00 LSB");
  EXPECT_EQ(attr(3, 5), normal());
  EXPECT_EQ(attr(7, 5), emphasis());
  EXPECT_EQ(attr(6, 8), emphasis());  // "TRANSMIT"
}

TEST_F(StatusDisplay, TransmittingSplitOnAMemoryChannelKeepsTheMemoryLineFirst) {
  panel("source m");
  panel("split on");
  panel("tx on");
  ctx.splitOn = 1;
  handleStatus();
  // No separator is ever swapped into the first row, so the receive panel keeps a
  // frequency rather than a line of rules.
  EXPECT_EQ(text(2, 23, 19), "TR " + kLineM0);
  EXPECT_EQ(harness::utf8(text(3, 23, 19)), harness::utf8(kSep));
  EXPECT_EQ(text(4, 23, 19), "RX " + kLineA);
  EXPECT_EQ(text(5, 23, 19), "TX " + kLineB);
  EXPECT_EQ(attr(2, 23), emphasis());
  EXPECT_EQ(text(3, 5, 13), " 1.840.00 LSB");

  ctx.screen.displayMode = screen::DisplayMode::MemoryFiles;
  handleStatus();
  EXPECT_EQ(text(13, 8, 2), "00");
  EXPECT_EQ(text(14, 2, 13), " 1.840.00 LSB");
  EXPECT_EQ(text(17, 2, 13), "14.250.00rUSB");
  EXPECT_EQ(text(20, 2, 13), " 7.050.00tLSB");
}

// --- panels and the offset line ---

TEST_F(StatusDisplay, RitRaisesTheReceivePanelAndNamesTheIncrement) {
  panel("offset +120");
  panel("rit on");
  handleStatus();
  EXPECT_EQ(text(2, 8, 7), "RECEIVE");
  EXPECT_EQ(text(3, 5, 13), "14.250.12 USB");
  EXPECT_EQ(text(4, 8, 7), "VA + IT");
  EXPECT_EQ(attr(3, 5), emphasis());
  // The transmit side has no offset.
  EXPECT_EQ(text(7, 5, 13), "14.250.00 USB");
  EXPECT_EQ(text(8, 8, 7), "  VA   ");
  EXPECT_EQ(attr(7, 5), normal());
  // Three sources listed: the offset line under the closing separator, row 8 blanked.
  EXPECT_EQ(harness::utf8(text(6, 23, 19)), harness::utf8(kSep));
  EXPECT_EQ(text(7, 23, 19), "RX Increment  0.12K");
  EXPECT_EQ(attr(7, 23), emphasis());
  EXPECT_EQ(attr(6, 23), normal());
}

TEST_F(StatusDisplay, IncrementWordAndItsColour) {
  struct Case {
    const char* rit;
    const char* xit;
    const char* line;
    bool lit;
  };
  const Case cases[] = {
      {"off", "off", "No Increment ", false},
      {"off", "on", "TX Increment ", true},
      {"on", "off", "RX Increment ", true},
      {"on", "on", "TR Increment ", true},
  };
  panel("offset -1230");
  panel("split on");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    panel(std::string("rit ") + c.rit);
    panel(std::string("xit ") + c.xit);
    handleStatus();
    EXPECT_EQ(text(7, 23, 19), std::string(c.line) + "-1.23K");
    EXPECT_EQ(attr(7, 23), c.lit ? emphasis() : normal());
    EXPECT_EQ(attr(7, 41), c.lit ? emphasis() : normal());
  }
  // XIT lowers the transmit frequency (VFO B under split) by the offset.
  EXPECT_EQ(text(7, 5, 13), " 7.048.77 LSB");
  EXPECT_EQ(text(8, 8, 7), "VB + IT");
}

// --- readouts ---

TEST_F(StatusDisplay, SlopeIsLitInTheSidebandsAndVbtOtherwise) {
  handleStatus();  // VFO A is on USB
  EXPECT_EQ(text(19, 32, 5), "SLOPE");
  EXPECT_EQ(text(13, 33, 3), "VBT");
  EXPECT_EQ(attr(19, 32), emphasis());
  EXPECT_EQ(attr(13, 33), normal());
  panel("mode 3");
  handleStatus();
  EXPECT_EQ(attr(19, 32), normal());
  EXPECT_EQ(attr(13, 33), emphasis());
}

TEST_F(StatusDisplay, ReadoutsDrawTheBarsOnlyWhenTheyChange) {
  handleStatus();  // the radio comes up with every setting 00
  EXPECT_EQ(ctx.status.vbtSetting, 0);
  EXPECT_EQ(ctx.status.slopeHighBars, 31);
  EXPECT_EQ(ctx.status.slopeLowBars, 31);
  EXPECT_EQ(text(16, 27, 15), std::string(15, '\xDB'));  // widest VBT bar
  EXPECT_EQ(text(22, 27, 15), std::string(15, '\xDB'));  // both slopes at their widest
  radio.receive("vb31;sl20;", machine.now());
  handleStatus();
  EXPECT_EQ(text(16, 27, 15), std::string(7, ' ') + '\xDB' + std::string(7, ' '));
  EXPECT_EQ(ctx.status.slopeLowBars, 11);
  EXPECT_EQ(text(22, 27, 15), std::string(5, ' ') + std::string(10, '\xDB'));
  // Unchanged readings leave a bar alone, whatever is drawn over it meanwhile.
  screen::printAt(machine.video(), 16, 27, "x");
  handleStatus();
  EXPECT_EQ(text(16, 27, 1), "x");
}

struct PlainChannelRadio : StatusDisplay {
  PlainChannelRadio() : StatusDisplay(sim::Identity::id004) {}
};

TEST_F(PlainChannelRadio, NoReadoutsAndNoLabels) {
  panel("mode 3");
  panel("channel 12");
  handleStatus();
  for (const std::string& command : machine.sentCommands()) {
    EXPECT_NE(command, "vb;");
    EXPECT_NE(command, "sh;");
    EXPECT_NE(command, "sl;");
  }
  EXPECT_EQ(text(13, 33, 3), "   ");
  EXPECT_EQ(text(19, 32, 5), "     ");
  // The plain channel field: channel 12 read as mr0012;.
  EXPECT_EQ(machine.sentCommands().back(), "mr0012;");
  EXPECT_EQ(text(5, 40, 2), "12");
}

// --- the memory line and the memory-table highlight ---

TEST_F(StatusDisplay, ChannelChangeMovesTheHighlight) {
  ctx.screen.memoryChannel = 0;
  screen::drawMemoryTable(machine.video(), ctx.screen);
  ASSERT_EQ(attr(4, 45), emphasis());
  panel("source m");
  panel("channel 7");
  handleStatus();
  // The first status moves the highlight from entry 0.
  EXPECT_EQ(attr(4, 45), normal());
  EXPECT_EQ(attr(11, 45), emphasis());
  EXPECT_EQ(ctx.screen.memoryChannel, 7);
  EXPECT_EQ(text(2, 23, 19), "TR 10.110.00 CW  07");
  panel("channel 12");
  handleStatus();
  EXPECT_EQ(attr(11, 45), normal());
  EXPECT_EQ(text(11, 45, 17), "07" + std::string(15, 'c'));
  EXPECT_EQ(attr(16, 45), emphasis());
  EXPECT_EQ(ctx.screen.memoryChannel, 12);
  EXPECT_EQ(text(2, 23, 19), "TR 14.230.00 USB 12");
  const auto sent = machine.sentCommands();
  EXPECT_NE(std::find(sent.begin(), sent.end(), "mr0202;"), sent.end());  // banked field
}

// --- the memory-files layout ---

TEST_F(StatusDisplay, FilesLayoutListsTheSourcesDownTheLeftColumn) {
  ctx.screen.displayMode = screen::DisplayMode::MemoryFiles;
  panel("split on");
  panel("xit on");
  panel("offset +50");
  handleStatus();
  EXPECT_EQ(text(13, 8, 2), "VA");
  EXPECT_EQ(text(14, 2, 13), "14.250.00rUSB");
  EXPECT_EQ(text(16, 8, 2), "VB");
  EXPECT_EQ(text(17, 2, 13), " 7.050.00tLSB");
  EXPECT_EQ(text(19, 8, 2), "00");
  EXPECT_EQ(text(20, 2, 13), " 1.840.00 LSB");
  EXPECT_EQ(attr(17, 2), emphasis());
  EXPECT_EQ(attr(20, 2), normal());
  EXPECT_EQ(text(22, 7, 4), "INCR");
  EXPECT_EQ(text(23, 5, 8), "TX 0.05K");
  EXPECT_EQ(text(2, 4, 10), "  RX VA   ");
  EXPECT_EQ(text(3, 2, 13), "14.250.00 USB");
  EXPECT_EQ(text(5, 4, 10), "TX VB + IT");
  EXPECT_EQ(text(6, 2, 13), " 7.050.05 LSB");
  // Nothing of the operating layout is drawn here.
  EXPECT_EQ(text(2, 23, 19), std::string(19, ' '));
  EXPECT_EQ(text(13, 33, 3), "   ");
}

// --- colours ---

struct Scheme {
  const char* name;
  screen::ColourScheme scheme;
  std::uint8_t normal;
  std::uint8_t emphasis;
};

const Scheme kSchemes[] = {
    {"ReverseVideo", {7, 1, true, false}, 0x17, 0x71},
    {"Intensity", {7, 1, false, false}, 0x17, 0x1F},
    {"PlainBlackAndWhite", {7, 0, true, true}, 0x07, 0x70},
};

struct Colours : StatusDisplay, ::testing::WithParamInterface<Scheme> {};

TEST_P(Colours, ActiveRowsAndPanelsInTheSchemesEmphasis) {
  const Scheme& s = GetParam();
  useScheme(s.scheme);
  panel("split on");
  handleStatus();
  EXPECT_EQ(attr(2, 23), s.emphasis);
  EXPECT_EQ(attr(3, 23), s.emphasis);
  EXPECT_EQ(attr(5, 23), s.normal);
  EXPECT_EQ(attr(3, 5), s.emphasis);  // receiving
  EXPECT_EQ(attr(7, 5), s.normal);
  EXPECT_EQ(machine.video().drawPage(), 0);
  EXPECT_EQ(ctx.screen.current, ctx.screen.normal);
  // Off-screen drawing goes through page 1, except in the plain scheme.
  const bool drawnOnPageOne = machine.video().rowText(1, 2).substr(22, 19) == "RX " + kLineA;
  EXPECT_EQ(drawnOnPageOne, !s.scheme.plain);
}

INSTANTIATE_TEST_SUITE_P(ThreeSchemes, Colours, ::testing::ValuesIn(kSchemes),
                         [](const auto& param) { return std::string(param.param.name); });

// --- bad input ---

TEST_F(StatusDisplay, AStatusWithANonDigitWhereADigitBelongsIsNotShown) {
  handleStatus();
  const std::string sound = radio.statusMessage();
  const auto shown = machine.video().shown();
  const std::size_t sent = machine.sentCommands().size();
  // Positions from 1 that hold digits: frequency, offset digits, RIT, XIT, channel field,
  // transmit, mode, source, split.
  const struct {
    long position;
    char garble;
  } cases[] = {{3, '?'},  {13, ' '}, {20, 'x'}, {23, '-'}, {24, 'Y'}, {25, '.'}, {26, 'x'},
               {27, '?'}, {28, ' '}, {29, 'T'}, {30, '*'}, {31, 'M'}, {33, ';'}};
  for (const auto& c : cases) {
    std::string garbled = sound;
    garbled[static_cast<std::size_t>(c.position - 1)] = c.garble;
    panel("garbage " + garbled);
    ASSERT_TRUE(
        ctx.events.waitUntil([&] { return radio::statusWaiting(ctx.link); }, machine.now() + 1s));
    // As the main loop does, while anything waits: a ";" too soon ends the message there,
    // and what follows it is noise.
    do {
      core::statusHandler(ctx);
    } while (ctx.events.waitUntil([&] { return radio::statusWaiting(ctx.link); },
                                  machine.now() + 100ms));
    EXPECT_EQ(machine.video().shown(), shown) << "garbled at " << c.position;
    EXPECT_EQ(machine.sentCommands().size(), sent) << "garbled at " << c.position;
  }
  EXPECT_FALSE(ctx.link.restartRequested);
  // A sound status after them is shown again.
  panel("freq a 14260000");
  handleStatus();
  EXPECT_EQ(text(2, 23, 19), "TR 14.260.00 USB VA");
}

TEST_F(StatusDisplay, ASourceDigitBeyondTheMemoryChannelIsTakenAsVfoA) {
  std::string status = radio.statusMessage();
  status[23] = '1';  // RIT on
  status[30] = '9';  // no such source
  panel("garbage " + status);
  ASSERT_TRUE(
      ctx.events.waitUntil([&] { return radio::statusWaiting(ctx.link); }, machine.now() + 1s));
  core::statusHandler(ctx);
  EXPECT_EQ(ctx.radioStatus.source, radio::Source::VfoA);
  EXPECT_EQ(text(2, 23, 19), "TR 14.250.00 USB VA");
  EXPECT_EQ(text(7, 23, 13), "RX Increment ");
}

// A mode digit beyond the mode table shows as blanks, and a client reads no mode, as it
// would from the blanks.
TEST_F(StatusDisplay, AModeTheTableDoesNotNameShowsBlanksAndReadsAsNone) {
  std::string status = radio.statusMessage();
  status[29] = '8';
  panel("garbage " + status);
  ASSERT_TRUE(
      ctx.events.waitUntil([&] { return radio::statusWaiting(ctx.link); }, machine.now() + 1s));
  core::statusHandler(ctx);
  EXPECT_EQ(text(2, 23, 19), "TR 14.250.00     VA");
  EXPECT_EQ(core::sharedState(ctx).modeA, 0);
  EXPECT_EQ(core::sharedState(ctx).modeB, 1);
}

TEST_F(StatusDisplay, NoiseAloneDrawsNothing) {
  panel("garbage xyz");
  ASSERT_TRUE(
      ctx.events.waitUntil([&] { return radio::statusWaiting(ctx.link); }, machine.now() + 1s));
  const auto before = machine.video().shown();
  core::statusHandler(ctx);
  EXPECT_EQ(machine.video().shown(), before);
  EXPECT_TRUE(machine.sentCommands().empty());
}

// A status cut short runs into whatever follows it; the handler shows the next whole one.
TEST_F(StatusDisplay, ACutStatusFollowedByAWholeOneShowsTheWholeOne) {
  panel("source b");
  panel("channel 12");
  panel("cut 20");
  radio::send(ctx.link, "if;");
  radio::send(ctx.link, "if;");
  ASSERT_TRUE(
      ctx.events.waitUntil([&] { return radio::statusWaiting(ctx.link); }, machine.now() + 1s));
  core::statusHandler(ctx);
  EXPECT_FALSE(ctx.link.restartRequested);
  EXPECT_EQ(ctx.radioStatus.source, radio::Source::VfoB);
  EXPECT_EQ(ctx.radioStatus.channelText(), "12");
  EXPECT_EQ(text(2, 23, 19), "TR " + kLineB);
  EXPECT_EQ(text(4, 23, 19), "TR " + kLineA);
  EXPECT_EQ(text(5, 23, 19), "TR 14.230.00 USB 12");
  EXPECT_EQ(text(3, 5, 13), " 7.050.00 LSB");
}

// Noise that begins like a status: the handler neither waits for the rest nor draws it,
// and a whole status after it is shown.
struct Noise {
  const char* name;
  const char* text;  // a garbage panel line's text
};

class StatusNoise : public StatusDisplay, public ::testing::WithParamInterface<Noise> {};

TEST_P(StatusNoise, IsDroppedAndTheNextWholeStatusShown) {
  panel(std::string("garbage ") + GetParam().text);
  ASSERT_TRUE(
      ctx.events.waitUntil([&] { return radio::statusWaiting(ctx.link); }, machine.now() + 1s));
  const auto before = machine.video().shown();
  platform::Micros start = machine.now();
  core::statusHandler(ctx);
  EXPECT_TRUE(machine.video().shown() == before) << "something was drawn";
  EXPECT_TRUE(machine.sentCommands().empty());
  EXPECT_LT(machine.now() - start, 200ms) << "no waiting for a status that is none";

  // The noise again, then a status: the service point runs the handler while anything
  // waits, as the main loop does.
  panel("source b");
  panel(std::string("garbage ") + GetParam().text);
  radio::send(ctx.link, "if;");
  for (int pass = 0; pass < 100; ++pass) {
    if (!ctx.events.waitUntil([&] { return radio::statusWaiting(ctx.link); },
                              machine.now() + 300ms))
      break;
    core::statusHandler(ctx);
  }
  EXPECT_FALSE(ctx.link.restartRequested);
  EXPECT_EQ(ctx.radioStatus.source, radio::Source::VfoB);
  EXPECT_EQ(text(2, 23, 19), "TR " + kLineB);
}

INSTANTIATE_TEST_SUITE_P(
    BeginningLikeAStatus, StatusNoise,
    ::testing::Values(Noise{"SemicolonAtOnce", "IF;garbage;"}, Noise{"SemicolonSoon", "IF00014;"},
                      Noise{"TwoBeginnings", "IFIF;"},
                      Noise{"SemicolonBeforeTheLast", "IF0001425000000000+00000010002000000;;"}),
    [](const ::testing::TestParamInfo<Noise>& noise) { return std::string(noise.param.name); });

TEST_F(StatusDisplay, ShortStatusEndsInARestartWithoutAnyRead) {
  panel("cut 20");
  // Any key in the failure box asks for the restart (one for each box the link shows).
  machine.pressAt(machine.now() + 5s, platform::keys::enter);
  machine.pressAt(machine.now() + 10s, platform::keys::enter);
  handleStatus();
  EXPECT_TRUE(ctx.link.restartRequested);
  // The handler gave up at once: no reads, nothing drawn.
  EXPECT_EQ(machine.sentCommands().back(), "if;");
  EXPECT_EQ(text(2, 23, 19), std::string(19, ' '));
  EXPECT_EQ(text(3, 5, 13), std::string(13, ' '));
}

// --- clock and file names ---

TEST_F(StatusDisplay, ClockAndDateAcrossMidnight) {
  machine.setWallClockStart(platform::LocalTime{2026, 12, 31, 23, 59, 59});
  core::clockRefresh(ctx);
  EXPECT_EQ(text(10, 7, 8), "23:59:59");
  EXPECT_EQ(text(10, 34, 8), "12-31-26");
  ctx.events.pause(1s);
  core::clockRefresh(ctx);
  EXPECT_EQ(text(10, 7, 8), "00:00:00");
  EXPECT_EQ(text(10, 34, 8), "01-01-27");
  // Unchanged texts are not printed again.
  screen::printAt(machine.video(), 10, 34, "xx");
  core::clockRefresh(ctx);
  EXPECT_EQ(text(10, 34, 2), "xx");
}

TEST_F(StatusDisplay, ClockInTheFilesLayoutPutsColoursAndCursorBack) {
  ctx.screen.displayMode = screen::DisplayMode::MemoryFiles;
  ctx.cursorRow = 17;
  ctx.cursorColumn = 9;
  ctx.cursorVisible = true;
  screen::setHighlightColour(machine.video(), ctx.screen);
  core::clockRefresh(ctx);
  EXPECT_EQ(text(8, 7, 8), "14:30:00");
  EXPECT_EQ(text(10, 7, 8), "12-20-26");
  EXPECT_EQ(attr(8, 7), normal());
  EXPECT_EQ(machine.video().attribute(), emphasis());
  EXPECT_EQ(ctx.screen.current, ctx.screen.emphasis);
  EXPECT_EQ(machine.video().cursorRow(), 17);
  EXPECT_EQ(machine.video().cursorColumn(), 9);
  EXPECT_TRUE(machine.video().cursorVisible());
}

TEST_F(StatusDisplay, FileNamesCentredOnTheOperatingScreen) {
  struct Case {
    const char* name;
    int column;
  };
  const Case cases[] = {{"DEFAULT.MRY", 16}, {"A.MRY", 19}, {"ABCDEFGH.MRY", 16}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ctx.sets.currentMemoryFileName = c.name;
    core::fileNamesRefresh(ctx);
    std::string expected = std::string(static_cast<std::size_t>(c.column - 16), ' ') + c.name;
    expected.resize(12, ' ');
    EXPECT_EQ(text(10, 16, 12), expected);
  }
}

TEST_F(StatusDisplay, FileNamesOnTheFilesScreenWithoutExtension) {
  ctx.screen.displayMode = screen::DisplayMode::MemoryFiles;
  ctx.sets.currentMemoryFileName = "DEFAULT.MRY";
  ctx.sets.reserveMemoryFileName = "CONTEST.MRY";
  core::fileNamesRefresh(ctx);
  EXPECT_EQ(text(2, 39, 9), "DEFAULT  ");
  EXPECT_EQ(text(2, 71, 9), "CONTEST  ");
  ctx.sets.reserveMemoryFileName.clear();  // the reserve file closed
  core::fileNamesRefresh(ctx);
  EXPECT_EQ(text(2, 71, 8), std::string(8, ' '));
}

// Until a whole reply fills it, a VFO line shows its tag alone, and the offset of nothing
// is no frequency: the receive panel stays blank with RIT on, in the status display and in
// each step the Increment command shows.
TEST_F(StatusDisplay, AVfoLineNoWholeReplyFilledShowsItsTagAlone) {
  handleStatus([this] { garbleVfoAReply(); });
  EXPECT_EQ(text(2, 23, 19), "TR " + std::string(10, ' ') + "USB VA");
  EXPECT_EQ(text(4, 23, 19), "TR " + kLineB);
  EXPECT_EQ(text(3, 5, 13), std::string(10, ' ') + "USB");  // the receive panel
  panel("rit on");
  panel("offset +120");
  handleStatus([this] { garbleVfoAReply(); });
  EXPECT_EQ(text(7, 23, 19), "RX Increment  0.12K");
  EXPECT_EQ(text(3, 5, 13), std::string(10, ' ') + "USB");
  commands::stepOffsetTo(ctx, 20);  // in tens of hertz
  EXPECT_EQ(text(7, 36, 6), " 0.20K");
  EXPECT_EQ(text(3, 5, 13), std::string(10, ' ') + "USB");
}

TEST_F(StatusDisplay, RestartForgetsEverything) {
  handleStatus();
  core::clockRefresh(ctx);
  // After a restart the next status builds the lines again although the radio is unchanged.
  core::initialiseStatusDisplay(ctx);
  machine.video().clear();
  handleStatus();
  EXPECT_EQ(text(2, 23, 19), "TR " + kLineA);
  EXPECT_EQ(text(4, 23, 19), "TR " + kLineB);
  core::clockRefresh(ctx);
  EXPECT_EQ(text(10, 34, 8), "12-20-26");
}

}  // namespace

namespace {

// The whole program: the first status after start-up fills the display in.
TEST(StatusDisplayInVarnmain, FirstStatusFillsTheOperatingScreen) {
  harness::VarnmainRun vm;
  vm.folder.copyFixture("installed");
  ASSERT_EQ(vm.radio.panel("split on", 0us), "");
  ASSERT_EQ(vm.radio.panel("offset +120", 0us), "");
  ASSERT_EQ(vm.radio.panel("rit on", 0us), "");
  ASSERT_EQ(vm.radio.panel("channel 7", 0us), "");
  vm.passStartUpPause();
  ASSERT_EQ(vm.run(20s), harness::Ending::Stopped) << vm.screenDump();
  EXPECT_EQ(vm.text(2, 23, 19), "RX " + kLineA) << vm.screenDump();
  EXPECT_EQ(vm.text(3, 23, 19), "TX " + kLineB);
  EXPECT_EQ(vm.text(5, 23, 19), "TR 10.110.00 CW  07");
  EXPECT_EQ(vm.text(3, 5, 13), "14.250.12 USB");
  EXPECT_EQ(vm.text(4, 8, 7), "VA + IT");
  EXPECT_EQ(vm.text(7, 23, 19), "RX Increment  0.12K");
  EXPECT_EQ(vm.text(10, 16, 12), "DEFAULT.MRY ");  // INT((12 - 11) / 2) = 0
  EXPECT_EQ(vm.text(10, 34, 8), "12-20-26");
  EXPECT_EQ(vm.text(10, 7, 8), "14:30:20");
  // The highlight went from entry 0 to channel 7.
  EXPECT_EQ(vm.cell(11, 45).attr, vm.cell(2, 23).attr);
  EXPECT_NE(vm.cell(4, 45).attr, vm.cell(2, 23).attr);
}

// A status cut short while the dial turns: the display follows the dial all the same.
TEST(StatusDisplayInVarnmain, ACutStatusAmongTurningStepsLeavesNoJunk) {
  harness::VarnmainRun vm;
  vm.folder.copyFixture("installed");
  vm.passStartUpPause();
  bool turned = false;
  vm.everyWait([&] {
    if (!turned && vm.shows("10)Quit") && vm.machine.now() > 5s) {
      turned = true;
      ASSERT_EQ(vm.radio.panel("cut 20", vm.machine.now()), "");
      ASSERT_EQ(vm.radio.panel("turn a +3 20", vm.machine.now()), "");
    }
  });
  ASSERT_EQ(vm.run(20s), harness::Ending::Stopped) << vm.stopReason << vm.screenDump();
  EXPECT_TRUE(turned);
  EXPECT_FALSE(vm.shows("I/O ERROR")) << vm.screenDump();
  EXPECT_EQ(vm.text(2, 23, 19), "TR 14.250.03 USB VA") << vm.screenDump();
  EXPECT_EQ(vm.text(4, 23, 19), "TR " + kLineB);
  EXPECT_EQ(vm.text(5, 23, 19), "TR " + kLineM0);
  EXPECT_EQ(vm.text(3, 5, 13), "14.250.03 USB");
  EXPECT_EQ(vm.text(7, 23, 19), "No Increment  0.00K");
}

// The dial turned faster than status messages fit on the line: the display follows it and
// shows where it stopped soon after the last step, without a failure box on the way.
TEST(StatusDisplayInVarnmain, ADialTurnedFasterThanTheLineIsFollowed) {
  for (const auto& [line, last] : {std::pair{"turn a +300 20", "TR 14.253.00 USB VA"},
                                   std::pair{"turn a -500 50", "TR 14.245.00 USB VA"}}) {
    harness::VarnmainRun vm;
    vm.folder.copyFixture("installed");
    vm.passStartUpPause();
    bool turned = false, box = false;
    std::set<std::string> seen;
    vm.everyWait([&] {
      if (!turned && vm.shows("10)Quit") && vm.machine.now() > 5s) {
        turned = true;
        ASSERT_EQ(vm.radio.panel(line, 5s), "");
      }
      box = box || vm.shows("I/O ERROR");
      if (turned) seen.insert(vm.text(2, 23, 19));
    });
    // Both turns end 15 s or 10 s after the line; 3 s later the display has caught up.
    ASSERT_EQ(vm.run(std::string(line).ends_with("20") ? 23s : 18s), harness::Ending::Stopped)
        << line;
    EXPECT_FALSE(box) << line;
    EXPECT_EQ(vm.text(2, 23, 19), last) << line << vm.screenDump();
    EXPECT_GE(seen.size(), 8u) << line << ": the display follows the dial";
  }
}

// A memory reply that came but is broken is no memory line: the failure box at once, as
// for one that never came, and nothing of it shown.
class MemoryLineMalformed : public ::testing::TestWithParam<const char*> {};

TEST_P(MemoryLineMalformed, EndsInTheFailureBoxWithNothingShown) {
  harness::VarnmainRun vm;
  vm.folder.copyFixture("installed");
  vm.passStartUpPause();
  Micros moved{-1}, injected{-1}, box{-1};
  std::set<std::string> memoryLines;
  vm.everyWait([&] {
    if (moved < 0us && vm.shows("10)Quit") && vm.machine.now() > 5s) {
      moved = vm.machine.now();
      ASSERT_EQ(vm.radio.panel("channel 7", moved), "");
    }
    const std::vector<std::string> sent = vm.machine.sentCommands();
    if (moved >= 0us && injected < 0us && !sent.empty() && sent.back() == "mr0107;") {
      injected = vm.machine.now();
      ASSERT_EQ(vm.radio.panel("cut 0", injected), "");  // the radio's own reply goes
      ASSERT_EQ(vm.radio.panel(std::string("garbage ") + GetParam(), injected), "");
    }
    if (injected >= 0us && box < 0us && vm.shows("or ESC for DOS exit.")) {
      box = vm.machine.now();
      vm.machine.pressAt(box + 100ms, platform::keys::enter);
    }
    // The memory line, wherever the box does not stand over it.
    if (!vm.shows("or ESC for DOS exit.") && vm.text(5, 23, 3) == "TR ")
      memoryLines.insert(vm.text(5, 23, 19));
  });
  EXPECT_EQ(vm.run(30s), harness::Ending::Restarted) << vm.stopReason << vm.screenDump();
  ASSERT_GE(injected, 0us);
  EXPECT_EQ(memoryLines, (std::set<std::string>{"TR " + kLineM0}))
      << "only the channel shown before";
  ASSERT_GE(box, 0us) << vm.screenDump();
  EXPECT_LT(box - injected, 1s);  // not after a time-out
}

INSTANTIATE_TEST_SUITE_P(Replies, MemoryLineMalformed,
                         ::testing::Values("MR010700010110A003"
                                           "00000;",  // a letter among the digits
                                           "MR010800010110000"
                                           "300000;",  // the next channel's
                                           "MR0107000101100003"
                                           "000000",  // no ";" last
                                           "MR0107000101100003"
                                           "0000;;"));  // ';' before the last

}  // namespace

// A frequency reply that came but is not a whole one of the VFO asked for is not shown:
// the line keeps what the last whole reply said, and the program goes on.
class FrequencyLineMalformed : public ::testing::TestWithParam<const char*> {};

TEST_P(FrequencyLineMalformed, LeavesTheLineAsTheLastWholeReplySaidIt) {
  harness::VarnmainRun vm;
  vm.folder.copyFixture("installed");
  vm.passStartUpPause();
  Micros moved{-1}, injected{-1};
  bool box = false;
  std::set<std::string> vfoLines;
  vm.everyWait([&] {
    if (moved < 0us && vm.shows("10)Quit") && vm.machine.now() > 5s) {
      moved = vm.machine.now();
      ASSERT_EQ(vm.radio.panel("freq a 14260000", moved), "");
    }
    const std::vector<std::string> sent = vm.machine.sentCommands();
    if (moved >= 0us && injected < 0us && !sent.empty() && sent.back() == "fa;") {
      injected = vm.machine.now();
      ASSERT_EQ(vm.radio.panel("cut 0", injected), "");  // the radio's own reply goes
      ASSERT_EQ(vm.radio.panel(std::string("garbage ") + GetParam(), injected), "");
    }
    box = box || vm.shows("I/O ERROR");
    if (moved >= 0us) vfoLines.insert(vm.text(2, 23, 19));
  });
  EXPECT_EQ(vm.run(15s), harness::Ending::Stopped) << vm.stopReason << vm.screenDump();
  ASSERT_GE(injected, 0us) << vm.screenDump();
  EXPECT_FALSE(box) << vm.screenDump();
  EXPECT_EQ(vfoLines, (std::set<std::string>{"TR " + kLineA})) << "only the frequency shown before";
}

// Each would show 14.270.00 if it were taken, or a letter in the frequency.
INSTANTIATE_TEST_SUITE_P(Replies, FrequencyLineMalformed,
                         ::testing::Values("FB00014270000;",    // the other VFO's
                                           "FA00014270000:",    // no ";" last
                                           "FA000142A0000;",    // a letter among the digits
                                           "FA0001427000;;"));  // ';' before the last
