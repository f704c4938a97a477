/*
 * Drives a simulated radio through receive(), panel(), nextEvent() and advance(), and compares the
 * exact text it sends and the state it holds. Table rows run on a fresh radio, so they cannot
 * affect one another; the scenario tests keep one radio through calls whose order matters. Time is
 * just the Micros value passed in. A reply comes back from receive() when the line is free, while
 * output caused by the panel waits for advance() at the time nextEvent() names. The character time
 * is zero until the paced tests near the end set one and check when messages begin to leave.
 */
#include "sim/ts940.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace sim {
namespace {

using platform::Micros;

// What a fresh radio sends back for a run of commands sent as one piece.
std::string answer(Identity id, const std::string& commands) {
  Ts940 radio(id);
  // With no character time set, the replies to the whole run come back joined in order, which is
  // why one expected string can hold several messages.
  return radio.receive(commands, Micros(0));
}

// Power-on status: VFO A 14.250.00 USB, channel 00, everything off.
constexpr const char* kStatus003 = "IF0001425000000000+000000100020000000;";
// After IF come eleven frequency digits in Hz. The sign stands at index 18, then four offset
// digits, RIT, XIT, three channel characters, transmit, mode and source; split is at index 32. The
// two texts differ only in the channel field: channel 00 is 100 in the banked form and 000 in the
// plain one.
constexpr const char* kStatus004 = "IF0001425000000000+000000000020000000;";

// An empty reply in a row means the commands must be met with silence.
struct Exchange {
  Identity id;
  const char* sent;
  const char* reply;
};

class CommandTable : public ::testing::TestWithParam<Exchange> {};

TEST_P(CommandTable, AnswersAsTheRadioDoes) {
  const Exchange& e = GetParam();
  // answer() returns a std::string, so this compares text with text and not two pointers.
  EXPECT_EQ(answer(e.id, e.sent), e.reply) << "sent " << e.sent;
}

constexpr Identity k3 = Identity::id003;
constexpr Identity k4 = Identity::id004;
constexpr Identity k1 = Identity::id001;

// In the banked form the first digit is the bank, counted from 1, and the next two are the place
// in it: 202 is channel (2 - 1) * 10 + 2 = 12. An MR reply holds a 0, the channel field, eleven
// frequency digits, mode, lockout and four zeros, so the reply for 0013 reads 14300000 Hz, mode 2,
// locked out.
INSTANTIATE_TEST_SUITE_P(
    Reads, CommandTable,
    ::testing::Values(Exchange{k3, "id;", "ID003;"}, Exchange{k4, "ID;", "ID004;"},
                      Exchange{k1, "iD;", "ID001;"}, Exchange{k3, "if;", kStatus003},
                      Exchange{k4, "IF;", kStatus004}, Exchange{k3, "fa;", "FA00014250000;"},
                      Exchange{k3, "FB;", "FB00007050000;"},
                      Exchange{k3, "vb;sh;sl;", "VB00;SH00;SL00;"}, Exchange{k3, "VB;", "VB00;"},
                      // ID004 and ID001 radios have no VBT or slope on the line.
                      Exchange{k4, "vb;sh;sl;", ""}, Exchange{k1, "vb;sh;sl;", ""},
                      // Memory 12 (14.230.00 USB) in the banked form and in the plain form.
                      Exchange{k3, "mr0202;", "MR020200014230000200000;"},
                      Exchange{k4, "mr0012;", "MR001200014230000200000;"},
                      Exchange{k3, "MR0100;", "MR010000001840000100000;"},
                      Exchange{k3, "mr0409;", "MR040900000000000000000;"},  // an empty channel
                      Exchange{k1, "mr0013;", "MR001300014300000210000;"},  // locked out
                      Exchange{k3, "md;", "MD2;"}));

// The read at the end of a row shows what the sets before it did. ru and rd move the offset by 10
// Hz, so two ru give +0020 and three rd give -0030, and rc brings it back to zero. The memory rows
// need fn2 first: the status takes its frequency and mode from the channel only while memory is
// the source.
INSTANTIATE_TEST_SUITE_P(
    SetsThenReads, CommandTable,
    ::testing::Values(
        Exchange{k3, "fa00007100000;fa;", "FA00007100000;"},
        Exchange{k3, "FB00021300000;FB;", "FB00021300000;"},
        // The frequency text a tuning program sends back, upper case; the radio tunes in
        // 10 Hz steps and drops a 1 Hz digit.
        Exchange{k3, "FA00014275001;if;", "IF0001427500000000+000000100020000000;"},
        Exchange{k3, "fb00007050055;fb;", "FB00007050050;"},
        Exchange{k3, "fn1;if;", "IF0000705000000000+000000100011000000;"},
        Exchange{k3, "fn1;md5;if;", "IF0000705000000000+000000100051000000;"},
        Exchange{k3, "FN2;mc202;if;", "IF0001423000000000+000000202022000000;"},
        Exchange{k4, "fn2;mc012;if;", "IF0001423000000000+000000012022000000;"},
        Exchange{k3, "fn2;mc409;if;", "IF0000000000000000+000000409002000000;"},
        Exchange{k3, "sp1;if;", "IF0001425000000000+000000100020010000;"},
        Exchange{k3, "rt1;xt1;ru;ru;if;", "IF0001425000000000+002011100020000000;"},
        Exchange{k3, "rd;rd;rd;RT1;if;", "IF0001425000000000-003010100020000000;"},
        Exchange{k3, "ru;rc;RT1;rt0;if;", kStatus003},
        Exchange{k3, "TX;if;", "IF0001425000000000+000000100120000000;"},
        Exchange{k3, "TX;RX;if;TX;rx;if;",
                 "IF0001425000000000+000000100020000000;IF0001425000000000+000000100020000000;"},
        Exchange{k3, "vb16;sh01;sl31;vb;sh;sl;", "VB16;SH01;SL31;"},
        Exchange{k3, "AT1;lo;fa;", "FA00014250000;"}, Exchange{k3, "md3;MD;", "MD3;"}));

// Malformed commands, commands in the wrong channel form and unknown ones change nothing
// and are not answered.
INSTANTIATE_TEST_SUITE_P(
    Ignored, CommandTable,
    ::testing::Values(Exchange{k3, "zz;", ""}, Exchange{k3, "f;", ""}, Exchange{k3, ";", ""},
                      Exchange{k3, "fa1234;fa;", "FA00014250000;"},
                      Exchange{k3, "fa0001425000x;fa;", "FA00014250000;"},
                      Exchange{k3, "id1;if0;", ""},
                      Exchange{k3, "mr0012;", ""},  // plain form on a banked radio
                      Exchange{k4, "mr0202;", ""},  // banked form on a plain radio
                      Exchange{k3, "mr0500;", ""},  // channel 40
                      Exchange{k4, "mr0040;", ""}, Exchange{k3, "mr202;", ""},
                      Exchange{k3, "fn3;md0;md7;sp2;rt;xt10;ru1;if;", kStatus003},
                      Exchange{k3, "vb32;sh1;slab;vb;sh;sl;", "VB00;SH00;SL00;"},
                      Exchange{k3, "mc012;if;", kStatus003},
                      Exchange{k3, "MW0012000071000003100000;mr0202;", "MR020200014230000200000;"},
                      Exchange{k3, "MW030500014250000700000;mr0305;", "MR030500010000000500000;"}));

// A command runs when its semicolon arrives. The third piece ends fa and begins id, so that call
// returns the reply to fa alone and the "i" is kept for the fourth.
TEST(Ts940, CommandsMayArriveInPieces) {
  Ts940 radio(k3);
  EXPECT_EQ(radio.receive("f", Micros(0)), "");
  EXPECT_EQ(radio.receive("a", Micros(10)), "");
  EXPECT_EQ(radio.receive(";i", Micros(20)), "FA00014250000;");
  EXPECT_EQ(radio.receive("d;", Micros(30)), "ID003;");
}

// Seen from outside, one semicolon must be enough to get back in step, however much unterminated
// text came before it.
TEST(Ts940, NoiseWithoutASemicolonDoesNotGrowForever) {
  Ts940 radio(k3);
  radio.receive(std::string(10000, 'x'), Micros(0));
  // The noise in front of "fa" spoils that command, and the next one comes through.
  EXPECT_EQ(radio.receive("fa;id;", Micros(0)), "ID003;");
}

struct MemoryCase {
  Identity id;
  const char* write;  // as the sender puts it on the line
  const char* read;
  const char* reply;
};

class MemoryRoundTrip : public ::testing::TestWithParam<MemoryCase> {};

// The write must bring no reply. The read is a second call on the same radio, so its answer comes
// from what was stored.
TEST_P(MemoryRoundTrip, ReadsBackWhatWasWritten) {
  const MemoryCase& c = GetParam();
  Ts940 radio(c.id);
  EXPECT_EQ(radio.receive(c.write, Micros(0)), "");
  EXPECT_EQ(radio.receive(c.read, Micros(0)), c.reply);
}

// MW takes the layout of an MR reply, so a reply with its R changed to w writes the same contents
// back. A space may stand for the leading 0 and for the five places after the mode. Frequency 0
// with mode 0 empties the channel, which then reads back as zeros.
INSTANTIATE_TEST_SUITE_P(
    BothForms, MemoryRoundTrip,
    ::testing::Values(
        // Loading channel 25 at 14.25 MHz USB.
        MemoryCase{k4, "MW002500014250000200000;", "mr0025;", "MR002500014250000200000;"},
        MemoryCase{k3, "MW030500014250000200000;", "mr0305;", "MR030500014250000200000;"},
        MemoryCase{k1, "mw000900003500000300000;", "MR0009;", "MR000900003500000300000;"},
        // Clearing channel 12.
        MemoryCase{k4, "mw 012000000000000     ;", "mr0012;", "MR001200000000000000000;"},
        MemoryCase{k3, "mw 202000000000000     ;", "mr0202;", "MR020200000000000000000;"},
        // A reply sent back with "w": lockout carried over.
        MemoryCase{k3, "Mw040800007040000610000;", "mr0408;", "MR040800007040000610000;"},
        MemoryCase{k4, "Mw001300014310000210000;", "mr0013;", "MR001300014310000210000;"}));

TEST(Ts940, WritingOneChannelLeavesTheOthers) {
  Ts940 radio(k3);
  // This must be a copy: state() returns a reference to the live state, which would follow the
  // write and make the comparison below pass whatever happened.
  RadioState before = radio.state();
  radio.receive("MW030500014250000200000;", Micros(0));
  // Field 305 is channel (3 - 1) * 10 + 5 = 25. Comparing whole states also catches a write that
  // disturbs a VFO, the source or the selected channel.
  before.memories[25] = {14250000, 2, false};
  EXPECT_EQ(radio.state(), before);
}

TEST(Ts940, AutoInformationSendsStatusOnChangesOnly) {
  Ts940 radio(k3);
  EXPECT_EQ(radio.receive("fa00007100000;", Micros(0)), "") << "auto-information is off";
  EXPECT_EQ(radio.receive("ai1;", Micros(0)), "IF0000710000000000+000000100020000000;");
  EXPECT_EQ(radio.receive("ai1;", Micros(0)), "IF0000710000000000+000000100020000000;")
      << "every ai1 reports";
  EXPECT_EQ(radio.receive("sp1;", Micros(0)), "IF0000710000000000+000000100020010000;");
  EXPECT_EQ(radio.receive("sp1;", Micros(0)), "") << "no change, no message";
  EXPECT_EQ(radio.receive("fb00007000000;", Micros(0)), "IF0000710000000000+000000100020010000;")
      << "a change the status does not show still reports";
  EXPECT_EQ(radio.receive("fa;", Micros(0)), "FA00007100000;") << "a read reports nothing more";
  // Switching auto-information off changes the state too, yet must not be reported.
  EXPECT_EQ(radio.receive("ai0;", Micros(0)), "");
  EXPECT_EQ(radio.receive("sp0;", Micros(0)), "");
  // With reports off, the state is the only sign that sp0 was obeyed.
  EXPECT_FALSE(radio.state().split);
}

TEST(Ts940, TransmittingSplitReportsTheTransmitVfo) {
  Ts940 radio(k3);
  // VFO A is 14.250 MHz in mode 2 and VFO B 7.050 MHz in mode 1, so the frequency, mode and source
  // digits each tell which VFO a status describes.
  radio.receive("fn1;sp1;TX;", Micros(0));
  // On VFO B, transmitting on VFO A: 14.250.00 USB, source 0.
  EXPECT_EQ(radio.receive("if;", Micros(0)), "IF0001425000000000+000000100120010000;");
  radio.receive("RX;", Micros(0));
  EXPECT_EQ(radio.receive("if;", Micros(0)), "IF0000705000000000+000000100011010000;");
  // Without split the radio transmits on the VFO it listens to, so the status stays on VFO B and
  // only the transmit digit joins it.
  radio.receive("sp0;TX;", Micros(0));
  EXPECT_EQ(radio.receive("if;", Micros(0)), "IF0000705000000000+000000100111000000;");
}

TEST(Ts940, OffsetStopsAtTheIdentitysLimit) {
  struct Case {
    Identity id;
    int limit;
    const char* top;
    const char* bottom;
  };
  for (Case c : {Case{k3, 9990, "+9990", "-9990"}, Case{k4, 1280, "+1280", "-1280"},
                 Case{k1, 1280, "+1280", "-1280"}}) {
    Ts940 radio(c.id);
    std::string up, down;
    // 1100 steps of 10 Hz ask for 11000 Hz, which is past both limits.
    for (int i = 0; i < 1100; ++i) up += "ru;";
    // From +9990 down to -9990 is 1998 steps, so 2200 are enough to reach the lower limit from the
    // upper one.
    for (int i = 0; i < 2200; ++i) down += "rd;";
    radio.receive(up, Micros(0));
    EXPECT_EQ(radio.state().offsetHz, c.limit);
    // Index 18 with length 5 picks out the sign and the four offset digits.
    EXPECT_EQ(radio.receive("if;", Micros(0)).substr(18, 5), c.top);
    radio.receive(down, Micros(0));
    EXPECT_EQ(radio.state().offsetHz, -c.limit);
    EXPECT_EQ(radio.receive("if;", Micros(0)).substr(18, 5), c.bottom);
  }
}

TEST(Ts940, PowerOnState) {
  Ts940 radio(k3);
  const RadioState& s = radio.state();
  EXPECT_EQ(s.vfoHz[0], 14250000);
  EXPECT_EQ(s.vfoMode[0], 2);
  EXPECT_EQ(s.vfoHz[1], 7050000);
  EXPECT_EQ(s.vfoMode[1], 1);
  int empty = 0, locked = 0;
  for (const MemoryChannel& m : s.memories) {
    // A frequency of 0 marks an empty channel, and its mode must then be 0 as well.
    if (m.hz == 0) {
      ++empty;
      EXPECT_EQ(m.mode, 0);
    } else {
      EXPECT_GE(m.hz, 1800000);
      EXPECT_LT(m.hz, 30000000);
      EXPECT_GE(m.mode, 1);
      EXPECT_LE(m.mode, 6);
    }
    if (m.lockout) ++locked;
  }
  // The command tables read an empty channel (39) and a locked-out one (13), so the presets must
  // include both kinds.
  EXPECT_GT(empty, 0);
  EXPECT_GT(locked, 0);
}

// ---- front panel ----

struct PanelCase {
  const char* line;
  const char* status;  // the status message that follows, with auto-information on
};

class PanelLine : public ::testing::TestWithParam<PanelCase> {};

TEST_P(PanelLine, ChangesTheRadioAndReports) {
  const PanelCase& c = GetParam();
  Ts940 radio(k3);
  // Without this the panel change would queue no status. The report that ai1 itself causes leaves
  // within this call, so the event seen below belongs to the panel line.
  radio.receive("ai1;", Micros(0));
  EXPECT_EQ(radio.panel(c.line, Micros(1000)), "");
  EXPECT_EQ(radio.nextEvent(), Micros(1000));
  EXPECT_EQ(radio.advance(Micros(1000)), c.status);
  // One change gives one status: nothing may still be waiting.
  EXPECT_EQ(radio.nextEvent(), std::nullopt);
}

// dial counts steps of 10 Hz, so -25 takes 14250000 to 14249750, while freq takes Hz. "channel 12"
// changes the channel field to 202 but not the frequency, because VFO A is still the source;
// "source m" shows channel 0, which holds 1.840 MHz.
INSTANTIATE_TEST_SUITE_P(
    Good, PanelLine,
    ::testing::Values(PanelCase{"dial a +1", "IF0001425001000000+000000100020000000;"},
                      PanelCase{"DIAL A -25", "IF0001424975000000+000000100020000000;"},
                      PanelCase{"freq a 3700000", "IF0000370000000000+000000100020000000;"},
                      PanelCase{"mode 3", "IF0001425000000000+000000100030000000;"},
                      PanelCase{"source b", "IF0000705000000000+000000100011000000;"},
                      PanelCase{"source m", "IF0000184000000000+000000100012000000;"},
                      PanelCase{"channel 12", "IF0001425000000000+000000202020000000;"},
                      PanelCase{"split on", "IF0001425000000000+000000100020010000;"},
                      PanelCase{"rit on", "IF0001425000000000+000010100020000000;"},
                      PanelCase{"  xit   on ", "IF0001425000000000+000001100020000000;"},
                      PanelCase{"offset +120", "IF0001425000000000+012000100020000000;"},
                      PanelCase{"offset -9990", "IF0001425000000000-999000100020000000;"},
                      PanelCase{"tx on", "IF0001425000000000+000000100120000000;"}));

TEST(FrontPanel, BadLinesAreRefusedAndChangeNothing) {
  // The lines have missing, surplus or unreadable words, doubled signs, or values outside a range,
  // such as channel 40 of 0 to 39. Offset 125 is in range but no multiple of 10. "dial b -1000000"
  // is well formed, but would take 7050000 Hz down by 10000000, below zero.
  for (const char* line : {"",
                           "   ",
                           "wiggle",
                           "dial",
                           "dial c +1",
                           "dial a",
                           "dial a x",
                           "dial a +1 2",
                           "turn a +5",
                           "turn a 0 10",
                           "turn a +5 0",
                           "turn a +5 1001",
                           "mode 0",
                           "mode 7",
                           "mode usb",
                           "source c",
                           "channel 40",
                           "channel -1",
                           "split maybe",
                           "rit",
                           "offset 125",
                           "offset +10000",
                           "offset +-10",
                           "offset ++10",
                           "dial a +-1",
                           "turn a +-5 10",
                           "channel +-1",
                           "garbage",
                           "cut -1",
                           "hangup now",
                           "silent",
                           "freq a -5",
                           "dial b -1000000"}) {
    Ts940 radio(k3);
    RadioState before = radio.state();
    EXPECT_NE(radio.panel(line, Micros(0)), "") << "'" << line << "'";
    EXPECT_EQ(radio.state(), before) << line;
    // A refused turn or garbage line must not leave a dial step or text behind to come out later.
    EXPECT_EQ(radio.nextEvent(), std::nullopt) << line;
    EXPECT_FALSE(radio.hungUp()) << line;
  }
}

TEST(FrontPanel, OffsetLimitFollowsTheIdentity) {
  Ts940 plain(k4);
  EXPECT_EQ(plain.panel("offset +1280", Micros(0)), "");
  // 1290 is a multiple of 10 and would suit an ID003 radio, so only this identity's own limit can
  // refuse it.
  EXPECT_NE(plain.panel("offset +1290", Micros(0)), "");
  EXPECT_EQ(plain.state().offsetHz, 1280);
}

TEST(FrontPanel, NoStatusWhileAutoInformationIsOff) {
  Ts940 radio(k3);
  EXPECT_EQ(radio.panel("split on", Micros(0)), "");
  EXPECT_TRUE(radio.state().split);
  EXPECT_EQ(radio.advance(Micros(1000000)), "");
}

TEST(FrontPanel, TurningDialSendsOneStatusPerStepAtItsRate) {
  Ts940 radio(k3);
  radio.receive("ai1;", Micros(0));
  // 20 steps a second are 50000 microseconds apart, and the first comes one interval after the
  // panel line, at 1000000 + 50000.
  ASSERT_EQ(radio.panel("turn a +3 20", Micros(1000000)), "");
  std::vector<std::pair<Micros, std::string>> sent;
  // The loop ends only because advance(), given the time nextEvent() named, uses that event up.
  while (std::optional<Micros> next = radio.nextEvent())
    sent.emplace_back(*next, radio.advance(*next));
  ASSERT_EQ(sent.size(), 3u);
  EXPECT_EQ(sent[0],
            std::make_pair(Micros(1050000), std::string("IF0001425001000000+000000100020000000;")));
  EXPECT_EQ(sent[1],
            std::make_pair(Micros(1100000), std::string("IF0001425002000000+000000100020000000;")));
  EXPECT_EQ(sent[2],
            std::make_pair(Micros(1150000), std::string("IF0001425003000000+000000100020000000;")));
}

TEST(FrontPanel, AdvanceRunsEveryStepDueAndNoMore) {
  Ts940 radio(k3);
  radio.panel("turn b -500 100", Micros(0));
  // At 100 steps a second a step falls due every 10000 microseconds, so 250 are due by 2500000,
  // counting the one due at exactly that time.
  EXPECT_EQ(radio.advance(Micros(2500000)), "") << "auto-information off: no messages";
  EXPECT_EQ(radio.state().vfoHz[1], 7050000 - 250 * 10);
  EXPECT_EQ(radio.nextEvent(), Micros(2510000));
  radio.advance(Micros(10000000));
  EXPECT_EQ(radio.state().vfoHz[1], 7050000 - 500 * 10);
  EXPECT_EQ(radio.nextEvent(), std::nullopt);
}

TEST(FrontPanel, SilentRadioObeysButSendsNothing) {
  Ts940 radio(k3);
  radio.panel("silent on", Micros(0));
  EXPECT_EQ(radio.receive("ai1;id;fa00007000000;", Micros(0)), "");
  EXPECT_EQ(radio.state().vfoHz[0], 7000000);
  radio.panel("silent off", Micros(0));
  // ai1 and the frequency change would both have sent a status. What was withheld is lost, not
  // saved up, so only the new reply comes out.
  EXPECT_EQ(radio.receive("id;", Micros(0)), "ID003;");
}

TEST(FrontPanel, CutShortensOnlyTheNextMessage) {
  Ts940 radio(k3);
  radio.panel("cut", Micros(0));
  // Without a number, cut leaves 20 characters.
  EXPECT_EQ(radio.receive("if;", Micros(0)), "IF0001425000000000+0");
  EXPECT_EQ(radio.receive("id;", Micros(0)), "ID003;");
  radio.panel("cut 3", Micros(0));
  // Both commands arrive in one call, but the cut is used up by the first reply: FA0 loses its
  // semicolon and ID003; follows whole.
  EXPECT_EQ(radio.receive("fa;id;", Micros(0)), "FA0ID003;");
}

TEST(FrontPanel, GarbageGoesOutAsTyped) {
  Ts940 radio(k3);
  radio.panel("cut 1", Micros(0));
  // The doubled backslashes are C++ quoting: the panel gets the escapes as typed and turns each
  // into one byte. The capital X and the semicolon must come through unchanged, although panel
  // words are otherwise lowered.
  ASSERT_EQ(radio.panel("garbage Xy;\\x01\\r\\n\\\\", Micros(500)), "");
  EXPECT_EQ(radio.advance(Micros(499)), "");
  EXPECT_EQ(radio.advance(Micros(500)), "Xy;\x01\r\n\\");
  EXPECT_EQ(radio.receive("id;", Micros(600)), "I") << "garbage is no message: the cut waits";
  // An escape the panel does not know makes the whole line bad.
  EXPECT_NE(radio.panel("garbage \\q", Micros(0)), "");
}

TEST(FrontPanel, HangupCutsTheLineForGood) {
  Ts940 radio(k3);
  radio.receive("ai1;", Micros(0));
  // Ten steps are still due when the line is cut. None may show in nextEvent() afterwards, or a
  // caller that loops on it would keep waking for a dead line.
  radio.panel("turn a +10 10", Micros(0));
  ASSERT_EQ(radio.panel("hangup", Micros(0)), "");
  EXPECT_TRUE(radio.hungUp());
  EXPECT_EQ(radio.nextEvent(), std::nullopt);
  EXPECT_EQ(radio.receive("id;", Micros(0)), "");
  EXPECT_EQ(radio.advance(Micros(10000000)), "");
}

// ---- a paced line ----

// Everything the radio sends on a paced line until it falls silent, with when each piece
// begins to leave.
std::vector<std::pair<Micros, std::string>> drain(Ts940& radio) {
  std::vector<std::pair<Micros, std::string>> sent;
  // Empty results are left out, since advance() may only move the dial while an earlier message
  // still holds the line.
  while (std::optional<Micros> next = radio.nextEvent())
    if (std::string out = radio.advance(*next); !out.empty()) sent.emplace_back(*next, out);
  return sent;
}

TEST(PacedLine, RepliesLeaveOneAfterAnotherInTheirOrder) {
  Ts940 radio(k3);
  radio.setCharacterTime(Micros(1000));
  // Only the first reply can begin at time 0. Its 14 characters at 1000 microseconds each hold the
  // line until 14000, and the 14 of the second until 28000.
  EXPECT_EQ(radio.receive("fa;fb;id;", Micros(0)), "FA00014250000;");
  EXPECT_EQ(drain(radio), (std::vector<std::pair<Micros, std::string>>{
                              {Micros(14000), "FB00007050000;"}, {Micros(28000), "ID003;"}}));
}

TEST(PacedLine, AStatusNotYetBegunIsBroughtUpToDateInItsPlace) {
  Ts940 radio(k3);
  radio.setCharacterTime(Micros(1000));
  EXPECT_EQ(radio.receive("ai1;", Micros(0)), kStatus003);
  // While that status leaves (38 ms): a step, a reply asked for, two more steps.
  ASSERT_EQ(radio.panel("dial a +1", Micros(1000)), "");
  // This reply queues behind the status from the step at 1000. The two later steps find that
  // status still waiting and must not add another after the reply.
  EXPECT_EQ(radio.receive("fb;", Micros(2000)), "");
  ASSERT_EQ(radio.panel("dial a +1", Micros(3000)), "");
  ASSERT_EQ(radio.panel("dial a +1", Micros(4000)), "");
  // One status for the three steps, where the first one's stood, made as it leaves.
  EXPECT_EQ(drain(radio), (std::vector<std::pair<Micros, std::string>>{
                              {Micros(38000), "IF0001425003000000+000000100020000000;"},
                              {Micros(76000), "FB00007050000;"}}));
  // A fault applies to the message as it leaves.
  ASSERT_EQ(radio.panel("cut 5", Micros(100000)), "");
  // The fb reply held the line from 76000 to 90000, so at 100000 it is free and this status can
  // leave at once.
  ASSERT_EQ(radio.panel("dial a +1", Micros(100000)), "");
  EXPECT_EQ(radio.advance(Micros(100000)), "IF000");
}

// The operator turns faster than status messages fit on the line: the line never falls
// behind the dial, and the last message shows where the dial stopped.
TEST(PacedLine, ATurningDialNeverFloodsTheLine) {
  Ts940 radio(k3);
  radio.setCharacterTime(platform::kCharacterTime);
  radio.receive("ai1;", Micros(0));
  // 300 steps at 20 a second last 15 s, from 1 s to 16 s, and move the dial 3000 Hz to 14253000.
  ASSERT_EQ(radio.panel("turn a +300 20", Micros(1000000)), "");
  std::vector<std::pair<Micros, std::string>> sent = drain(radio);
  // Steps may share a status, so fewer than 300 messages are expected. The lower bound shows that
  // reports keep coming during the turn and not just at its end.
  ASSERT_GE(sent.size(), 100u);
  const Micros statusTime = platform::kCharacterTime * 38;
  // Starts at 1 because each message is compared with the one before. A gap shorter than 38
  // characters' time would mean that two messages overlapped on the line.
  for (std::size_t i = 1; i < sent.size(); ++i)
    EXPECT_GE(sent[i].first - sent[i - 1].first, statusTime);
  EXPECT_EQ(sent.back().second, "IF0001425300000000+000000100020000000;");
  // The last step comes at 16 s; its status begins within one message's time.
  EXPECT_LE(sent.back().first, Micros(16000000) + statusTime);
}

}  // namespace
}  // namespace sim
