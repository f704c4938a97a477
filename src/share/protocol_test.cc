/*
 * Checks the text protocol from the outside: a request line and a snapshot go into answerRequest,
 * and the reply text, the set to run and the close flag come out. Each test begins with sample()
 * and changes only the fields its case depends on, so expected replies can be worked out from
 * those few values. Reads and refusals are compared as finished text. Sets are checked in two
 * steps, first the SetRequest, then the reply that setReply builds from the same Answer and a
 * result code. The last tests walk the state dump line by line and feed in random lines.
 */
#include "share/protocol.h"

#include <gtest/gtest.h>

#include <random>
#include <sstream>
#include <vector>

namespace share {
namespace {

// The two VFOs and the memory channel have different frequencies and modes, so a reply taken from
// the wrong one shows up. What is not set here keeps its default: VFO A in use, split, RIT and XIT
// off, receiving, and the keyboard not allowed to transmit. Many expected replies rest on those
// defaults.
RadioState sample() {
  RadioState s;
  s.vfoA = 14'250'000;
  s.modeA = 2;
  s.vfoB = 7'050'000;
  s.modeB = 1;
  s.memoryFrequency = 10'000'000;
  s.memoryMode = 5;
  s.memoryChannel = 12;
  return s;
}

struct ReadCase {
  const char* request;
  const char* reply;
};

// The request may come with or without its line end. Without a prefix the reply is bare values;
// with "+" it gains a header, labels and a closing "RPRT 0", except for chk_vfo, which stays a
// single labelled line.
TEST(ProtocolTest, ReadsAreAnsweredFromTheSnapshotInShortAndLongForms) {
  const ReadCase cases[] = {
      {"f VFOA\n", "14250000\n"},
      {"f VFOB", "7050000\n"},
      {"f", "14250000\n"},  // no VFO named: the one in use
      {"f currVFO", "14250000\n"},
      {"f Sub", "7050000\n"},
      {"f MEM", "10000000\n"},
      {"\\get_freq VFOB", "7050000\n"},
      {"m VFOA", "USB\n2400\n"},
      {"m VFOB", "LSB\n2400\n"},
      {"\\get_mode MEM", "AM\n6000\n"},
      {"v", "VFOA\n"},
      {"v VFOA", "VFOA\n"},  // a client in VFO mode names one; it changes nothing
      {"t VFOA", "0\n"},
      {"s VFOA", "0\nVFOA\n"},
      {"i VFOA", "14250000\n"},  // no split: the transmit VFO is the one in use
      {"x VFOA", "USB\n2400\n"},
      {"j VFOA", "0\n"},
      {"z VFOA", "0\n"},
      {"e VFOA", "12\n"},
      {"\\chk_vfo", "1\n"},
      {"\\get_powerstat", "1\n"},
      {"\\get_lock_mode", "0\n"},
      {"+f VFOA", "get_freq: VFOA\nFrequency: 14250000\nRPRT 0\n"},
      {"+\\get_mode VFOB", "get_mode: VFOB\nMode: LSB\nPassband: 2400\nRPRT 0\n"},
      {"+s VFOA", "get_split_vfo: VFOA\nSplit: 0\nTX VFO: VFOA\nRPRT 0\n"},
      {"+v", "get_vfo:\nVFO: VFOA\nRPRT 0\n"},
      {"+\\chk_vfo", "ChkVFO: 1\n"},
      {"f VFOA\r\n", "14250000\n"},
  };
  RadioState state = sample();
  for (const ReadCase& c : cases) {
    Answer a = answerRequest(c.request, state);
    EXPECT_EQ(a.text, c.reply) << c.request;
    // A read must leave nothing to run: the server queues whatever comes with a set and holds back
    // the client's later lines until it is done.
    EXPECT_FALSE(a.set) << c.request;
    EXPECT_FALSE(a.close) << c.request;
  }
}

TEST(ProtocolTest, SplitRitAndXitReadTheTransmitSideAndTheSharedOffset) {
  RadioState s = sample();
  s.split = true;
  // RIT and XIT share one offset but have separate switches. With RIT alone on, "j" reads -150
  // while "z" reads 0.
  s.rit = true;
  s.offset = -150;
  EXPECT_EQ(answerRequest("s VFOA", s).text, "1\nVFOB\n");
  EXPECT_EQ(answerRequest("i VFOA", s).text, "7050000\n");  // the transmit VFO's frequency
  EXPECT_EQ(answerRequest("x VFOA", s).text, "LSB\n2400\n");
  EXPECT_EQ(answerRequest("j VFOA", s).text, "-150\n");
  EXPECT_EQ(answerRequest("z VFOA", s).text, "0\n");  // XIT off
  // Split stays on, so the transmit side is whichever VFO is not in use: with B in use, "i" now
  // reads A's 14250000.
  s.source = Source::VfoB;
  EXPECT_EQ(answerRequest("i", s).text, "14250000\n");
  EXPECT_EQ(answerRequest("v", s).text, "VFOB\n");
  s.source = Source::Memory;
  s.transmitting = true;
  EXPECT_EQ(answerRequest("v", s).text, "MEM\n");
  EXPECT_EQ(answerRequest("f", s).text, "10000000\n");
  EXPECT_EQ(answerRequest("t", s).text, "1\n");
}

// Mode digit 6 reads as RTTY with a 500 Hz passband. Digit 0, no mode known, still has to give two
// lines, "None" and 0, because a client expects both.
TEST(ProtocolTest, ModesWithoutAHamlibNameAndFskRead) {
  RadioState s = sample();
  s.modeA = 6;
  s.modeB = 0;
  EXPECT_EQ(answerRequest("m VFOA", s).text, "RTTY\n500\n");
  EXPECT_EQ(answerRequest("m VFOB", s).text, "None\n0\n");
}

struct RefusalCase {
  const char* request;
  int code;
};

// The code tells the client what kind of refusal it got. "T VFOA 7" is malformed and gets -1,
// while "T VFOA 1" is well formed but not permitted and gets -9.
TEST(ProtocolTest, UnknownMalformedUnavailableAndRejectedRequestsGetTheirCodes) {
  const RefusalCase cases[] = {
      {"&", kNotImplemented},
      {"\\no_such_command", kNotImplemented},
      {"\x01\x02\xff", kNotImplemented},
      {"F VFOA", kInvalid},
      {"F VFOA fourteen", kInvalid},
      {"F VFOA 14e", kInvalid},
      {"F VFOA 30000000", kInvalid},  // above what the Freq command takes
      {"F VFOA 29999", kInvalid},
      {"M VFOA USB", kInvalid},
      {"M VFOA PKTUSB 0", kInvalid},
      {"M VFOA USB wide", kInvalid},
      {"V Elsewhere", kInvalid},
      {"J VFOA 10000", kInvalid},  // past the radio's offset limit
      {"J VFOA x", kInvalid},
      {"E VFOA 40", kInvalid},
      {"T VFOA 7", kInvalid},
      {"T VFOA 1", kRejected},          // the configuration does not let the keyboard transmit
      {"S VFOA 1 VFOA", kUnavailable},  // the radio transmits on the other VFO only
      {"S VFOA 2 VFOB", kInvalid},
      {"L VFOA RFPOWER 0.5", kUnavailable},
      {"l VFOA STRENGTH", kUnavailable},
      {"\\set_powerstat 0", kUnavailable},
      {"+", kInvalid},
  };
  // keyboardTransmit is false here, which is what makes "T VFOA 1" a refusal.
  RadioState state = sample();
  for (const RefusalCase& c : cases) {
    Answer a = answerRequest(c.request, state);
    EXPECT_EQ(a.text, "RPRT " + std::to_string(c.code) + "\n") << c.request;
    EXPECT_FALSE(a.set) << c.request;
  }
  // An extended request has its header echoed even when its arguments are bad: the words after the
  // command are joined by commas, then the code follows on its own line.
  EXPECT_EQ(answerRequest("+F VFOA x", state).text, "set_freq: VFOA,x\nRPRT -1\n");
}

// Split and the transmit VFO are defined relative to the VFO in use. With the memory channel in
// use there is no other VFO to pick, so these get -11 although the request names VFOA.
TEST(ProtocolTest, SplitAndTransmitVfoSetsNeedAVfoInUse) {
  RadioState s = sample();
  s.source = Source::Memory;
  EXPECT_EQ(answerRequest("S VFOA 1 VFOB", s).text, "RPRT -11\n");
  EXPECT_EQ(answerRequest("I VFOA 7100000", s).text, "RPRT -11\n");
  EXPECT_EQ(answerRequest("X VFOA USB 2400", s).text, "RPRT -11\n");
}

TEST(ProtocolTest, SetsBecomeRequestsAndTheirReplyFollowsWhenRun) {
  RadioState s = sample();
  // Needed for the "T VFOA 1" case, which would otherwise be refused and carry no set.
  s.keyboardTransmit = true;
  // One row layout serves all kinds; a field that does not belong to the row's kind is filler and
  // is not compared below.
  struct SetCase {
    const char* request;
    SetRequest::Kind kind;
    Source target;
    std::int64_t hertz;
    int mode;
    bool on;
    int channel;
  };
  using K = SetRequest::Kind;
  const SetCase cases[] = {
      {"F VFOA 14074000", K::Frequency, Source::VfoA, 14'074'000, 0, false, 0},
      {"F VFOB 7074000.000000", K::Frequency, Source::VfoB, 7'074'000, 0, false, 0},
      {"F 3573000", K::Frequency, Source::VfoA, 3'573'000, 0, false, 0},
      {"\\set_freq MEM 10100000", K::Frequency, Source::Memory, 10'100'000, 0, false, 0},
      {"F VFOB 7050055", K::Frequency, Source::VfoB, 7'050'050, 0, false,
       0},  // cut to the 10 Hz step
      {"F VFOA 14250010.5", K::Frequency, Source::VfoA, 14'250'010, 0, false, 0},
      {"M VFOB CW 500", K::Mode, Source::VfoB, 0, 3, false, 0},
      {"M VFOA RTTY 0", K::Mode, Source::VfoA, 0, 6, false, 0},
      {"M VFOA FSK 0", K::Mode, Source::VfoA, 0, 6, false, 0},
      {"V VFOB", K::Source, Source::VfoB, 0, 0, false, 0},
      {"V MEM", K::Source, Source::Memory, 0, 0, false, 0},
      {"V Sub", K::Source, Source::VfoB, 0, 0, false, 0},
      {"T VFOA 1", K::Transmit, Source::VfoA, 0, 0, true, 0},
      {"S VFOA 1 VFOB", K::Split, Source::VfoA, 0, 0, true, 0},
      {"I VFOA 14076000", K::Frequency, Source::VfoB, 14'076'000, 0, false,
       0},  // the VFO not in use
      {"X VFOA USB 2400", K::Mode, Source::VfoB, 0, 2, false, 0},
      {"J VFOA -200", K::Rit, Source::VfoA, -200, 0, false, 0},
      {"Z VFOA 9990", K::Xit, Source::VfoA, 9990, 0, false, 0},
      {"E VFOA 7", K::Channel, Source::VfoA, 0, 0, false, 7},
  };
  for (const SetCase& c : cases) {
    Answer a = answerRequest(c.request, s);
    // Has to be an ASSERT: the checks below dereference a.set, so the test must stop here if it is
    // empty.
    ASSERT_TRUE(a.set) << c.request << " answered " << a.text;
    EXPECT_EQ(a.text, "") << c.request;
    EXPECT_EQ(a.set->kind, c.kind) << c.request;
    if (c.kind == K::Frequency || c.kind == K::Mode || c.kind == K::Source) {
      EXPECT_EQ(a.set->target, c.target) << c.request;
    }
    // Hertz are compared after rounding down to the 10 Hz step: 7050055 becomes 7050050, and
    // 14250010.5 becomes 14250010.
    if (c.kind == K::Frequency || c.kind == K::Rit || c.kind == K::Xit) {
      EXPECT_EQ(a.set->hertz, c.hertz) << c.request;
    }
    if (c.kind == K::Mode) {
      EXPECT_EQ(a.set->mode, c.mode) << c.request;
    }
    if (c.kind == K::Transmit || c.kind == K::Split) {
      EXPECT_EQ(a.set->on, c.on) << c.request;
    }
    if (c.kind == K::Channel) {
      EXPECT_EQ(a.set->channel, c.channel) << c.request;
    }
    EXPECT_EQ(setReply(a, 0), "RPRT 0\n");
  }
  // The header waits in the Answer's text until the radio has replied, so the same Answer can end
  // in success or in a timeout.
  Answer extended = answerRequest("+F VFOA 14074000", s);
  ASSERT_TRUE(extended.set);
  EXPECT_EQ(setReply(extended, 0), "set_freq: VFOA,14074000\nRPRT 0\n");
  EXPECT_EQ(setReply(extended, kTimedOut), "set_freq: VFOA,14074000\nRPRT -5\n");
}

// Such a set is answered at once with success, which spares the serial line when a client repeats
// itself.
TEST(ProtocolTest, ASetOfWhatTheRadioAlreadyHasIsAnsweredAndSendsNothing) {
  RadioState s = sample();
  s.keyboardTransmit = true;
  // With B in use, A is the transmit side for I, X and S, so "I VFOB 14250000" and "X VFOA USB
  // 2400" match what A already has. "F VFOB 7050005" matches too, since it is cut to 7050000
  // before it is compared.
  s.source = Source::VfoB;
  s.rit = true;
  s.offset = 30;
  for (const char* request : {"F VFOA 14250000", "F VFOB 7050005", "M VFOB LSB 2400",
                              "X VFOA USB 2400", "V VFOB", "V None", "V Sub", "S VFOB 0 VFOA",
                              "T VFOB 0", "J VFOB 30", "Z VFOB 0", "I VFOB 14250000"}) {
    Answer a = answerRequest(request, s);
    EXPECT_EQ(a.text, "RPRT 0\n") << request;
    EXPECT_FALSE(a.set) << request;
  }
  // The channel is compared with the one in use, 12: asking for 12 sends nothing, asking for 13
  // does.
  s.source = Source::Memory;
  EXPECT_FALSE(answerRequest("E MEM 12", s).set);
  EXPECT_TRUE(answerRequest("E MEM 13", s).set);
  EXPECT_TRUE(answerRequest("V VFOA", s).set);
}

// Frequency, mode, source, split and channel sets are refused with -9 during a transmission.
// Ending it is refused as well while keyboardKeyed says it is the operator's.
TEST(ProtocolTest, WhileTransmittingNothingIsRetunedAndTheOperatorsTransmissionStays) {
  RadioState s = sample();
  s.keyboardTransmit = true;
  s.transmitting = true;
  s.keyboardKeyed = true;
  for (const char* request : {"F VFOA 7000000", "M VFOA CW 500", "V VFOB", "S VFOA 1 VFOB",
                              "E VFOA 3", "I VFOA 7100000", "T VFOA 0"}) {
    Answer a = answerRequest(request, s);
    EXPECT_EQ(a.text, "RPRT -9\n") << request;
    EXPECT_FALSE(a.set) << request;
  }
  EXPECT_EQ(answerRequest("T VFOA 1", s).text, "RPRT 0\n");  // it transmits already
  EXPECT_FALSE(answerRequest("T VFOA 1", s).set);
  // The offset is the exception: it may still be changed while transmitting.
  EXPECT_TRUE(answerRequest("J VFOA 100", s).set);
  s.keyboardKeyed = false;  // a client's transmission: a client may end it
  EXPECT_TRUE(answerRequest("T VFOA 0", s).set);
}

// The hexadecimal values would be in range if they were converted: 0x1000000 is 16777216 Hz and
// 0x5 is a valid channel. Only the notation can be the reason for -1.
TEST(ProtocolTest, HexadecimalNumbersExtraWordsAndANulAreRefused) {
  using namespace std::string_literals;
  RadioState s = sample();
  for (const char* request :
       {"F VFOA 0x1000000", "F VFOA 0X6B8C40", "F VFOA 7050000 extra", "f VFOA extra",
        "M VFOA USB 2400 wide", "J VFOA 10 20", "E VFOA 0x5"}) {
    Answer a = answerRequest(request, s);
    EXPECT_EQ(a.text, "RPRT -1\n") << request;
    EXPECT_FALSE(a.set) << request;
  }
  // The s suffix keeps the NUL in the string. As a plain literal this would end at its first
  // character and count as a blank line, which gets no reply, instead of an unknown command.
  EXPECT_EQ(answerRequest("\0\\chk_vfo"s, s).text, "RPRT -4\n");
  EXPECT_EQ(answerRequest("\0"s, s).text, "RPRT -4\n");
}

// The prefix character replaces the line ends between the fields, but the reply as a whole still
// ends in a line end, which is how a client finds its end.
TEST(ProtocolTest, TheSeparatorsOfTheExtendedReplyPutItOnOneLine) {
  RadioState s = sample();
  EXPECT_EQ(answerRequest(";m VFOA", s).text, "get_mode: VFOA;Mode: USB;Passband: 2400;RPRT 0\n");
  EXPECT_EQ(answerRequest("|f VFOB", s).text, "get_freq: VFOB|Frequency: 7050000|RPRT 0\n");
  EXPECT_EQ(answerRequest(",s VFOA", s).text, "get_split_vfo: VFOA,Split: 0,TX VFO: VFOA,RPRT 0\n");
  // The chosen separator has to survive until the set has run. It does so as the last character of
  // the stored text, so setReply needs no other knowledge of it.
  Answer set = answerRequest(";F VFOA 7000000", s);
  ASSERT_TRUE(set.set);
  EXPECT_EQ(setReply(set, 0), "set_freq: VFOA,7000000;RPRT 0\n");
  EXPECT_EQ(answerRequest("|F VFOA x", s).text, "set_freq: VFOA,x|RPRT -1\n");
}

TEST(ProtocolTest, VfoInfoAndInfoReadAsRigctldGivesThem) {
  RadioState s = sample();
  // Split belongs to the radio, not to one VFO, so both VFOs report 1.
  s.split = true;
  EXPECT_EQ(answerRequest("\\get_vfo_info VFOB", s).text, "7050000\nLSB\n2400\n1\n0\n");
  EXPECT_EQ(
      answerRequest("+\\get_vfo_info VFOA", s).text,
      "get_vfo_info: VFOA\nFreq: 14250000\nMode: USB\nWidth: 2400\nSplit: 1\nSatMode: 0\nRPRT 0\n");
  EXPECT_EQ(answerRequest("_", s).text, "Varnel varnmain, TS-940S\n");
  EXPECT_EQ(answerRequest("+\\get_info", s).text,
            "get_info:\nInfo: Varnel varnmain, TS-940S\nRPRT 0\n");
}

// Hamlib's tests/testctld.pl offers a client only what the dump's "Can" lines list.
TEST(ProtocolTest, TheCapsDumpSaysWhatIsServed) {
  RadioState s = sample();
  // Permission to transmit may change only the "Can set PTT" line checked below; the other
  // capabilities hold both ways.
  for (bool keying : {false, true}) {
    s.keyboardTransmit = keying;
    std::string dump = answerRequest("\\dump_caps", s).text;
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    EXPECT_EQ(dump.rfind("Caps dump for model: 2\n", 0), 0u) << dump;
    for (const char* served : {"set Frequency", "get Mode", "set VFO", "get PTT", "set Split VFO",
                               "set RIT", "get XIT", "set Mem", "get Split Freq"})
      EXPECT_NE(dump.find(std::string("\nCan ") + served + ":\tY\n"), std::string::npos) << served;
    for (const char* refused : {"set Level", "get Func", "Scan", "set Tuning Step", "set Conf"})
      EXPECT_NE(dump.find(std::string("\nCan ") + refused + ":\tN\n"), std::string::npos)
          << refused;
    EXPECT_NE(dump.find(std::string("\nCan set PTT:\t") + (keying ? "Y" : "N") + "\n"),
              std::string::npos);
    EXPECT_NE(dump.find("Max RIT: -9.990kHz/+9.990kHz\n"), std::string::npos);
    EXPECT_EQ(dump.substr(dump.size() - 7), "RPRT 0\n");
    EXPECT_EQ(answerRequest("1", s).text, dump);
  }
}

// The limit comes from the snapshot and is inclusive: 1280 passes, and 1290, one step above, is
// refused.
TEST(ProtocolTest, OffsetLimitFollowsTheRadio) {
  RadioState s = sample();
  s.offsetLimit = 1280;
  EXPECT_EQ(answerRequest("J VFOA 1290", s).text, "RPRT -1\n");
  EXPECT_TRUE(answerRequest("J VFOA 1280", s).set);
}

// Quitting still earns a reply before the close. Blank lines and comments get no text at all, not
// even a code, and leave the connection open.
TEST(ProtocolTest, QuitBlankAndCommentLines) {
  RadioState s = sample();
  Answer quit = answerRequest("q", s);
  EXPECT_TRUE(quit.close);
  EXPECT_EQ(quit.text, "RPRT 0\n");
  EXPECT_TRUE(answerRequest("Q\n", s).close);
  for (const char* quiet : {"", "\n", "   \r\n", "# a comment"}) {
    Answer a = answerRequest(quiet, s);
    EXPECT_EQ(a.text, "") << quiet;
    EXPECT_FALSE(a.set);
    EXPECT_FALSE(a.close);
  }
}

// Reads the dump as Hamlib's client does: three numbers, two range lists ended by a
// line of seven zeros, two lists ended by "0 0", four numbers, two lines, six masks,
// then key=value lines up to "done".
TEST(ProtocolTest, TheDumpHasTheLayoutHamlibsClientReads) {
  // Two limits show that the RIT and XIT lines follow the snapshot and are not fixed text.
  for (int limit : {9990, 1280}) {
    RadioState s = sample();
    s.offsetLimit = limit;
    std::istringstream dump(answerRequest("\\dump_state", s).text);
    std::string line;
    // Leaves the text in line as well as returning it, so the settings loop can look at the line
    // its condition has just read.
    auto next = [&] {
      EXPECT_TRUE(std::getline(dump, line));
      return line;
    };
    EXPECT_EQ(next(), "1");  // protocol version
    EXPECT_EQ(next(), "2");
    EXPECT_EQ(next(), "0");
    int rx = 0, tx = 0, steps = 0, filters = 0;
    while (next() != "0 0 0 0 0 0 0") ++rx;
    while (next() != "0 0 0 0 0 0 0") ++tx;
    while (next() != "0 0") ++steps;
    while (next() != "0 0") ++filters;
    // The terminator lines are not counted, so these are the numbers of real entries. A missing
    // terminator would shift everything a client reads after it.
    EXPECT_EQ(rx, 1);
    EXPECT_EQ(tx, 9);
    EXPECT_EQ(steps, 1);
    EXPECT_EQ(filters, 6);
    EXPECT_EQ(next(), std::to_string(limit));  // RIT
    EXPECT_EQ(next(), std::to_string(limit));  // XIT
    // Steps over the two remaining numbers and the two text lines; only their presence matters
    // here.
    for (int i = 0; i < 4; ++i) next();
    for (int i = 0; i < 6; ++i) EXPECT_EQ(next(), "0x0");
    std::vector<std::string> settings;
    while (next() != "done") {
      EXPECT_NE(line.find('='), std::string::npos) << line;
      settings.push_back(line);
      // next() records a failure at the end of the text but carries on, so this bound ends the
      // loop if "done" is absent.
      if (settings.size() > 50) break;
    }
    EXPECT_NE(std::find(settings.begin(), settings.end(), "targetable_vfo=0x3"), settings.end());
    EXPECT_FALSE(std::getline(dump, line));  // nothing after "done"
  }
}

// Any line at all: a reply that ends in a line end, or a set with nothing before it but
// an extended header, and never both a set and a close.
TEST(ProtocolTest, AnyLineGetsAWellFormedAnswer) {
  using namespace std::string_literals;
  // Mostly command letters, VFO and mode names and digits, so that a fair share of lines get past
  // the command lookup. The one-line separators are left out: a set's stored header would then end
  // in ";" and not in a line end, and the check on sets below would fail.
  const std::string alphabet =
      "fFmMvVtTsSiIxXjJzZeEqQ+\\_ 0123456789.-VFOABMEMcurrTXRUSBLSBCWFMAM\n\r\t\x00\xff"s;  // the
                                                                                            // NUL
                                                                                            // too
  std::mt19937 random(940);
  RadioState state = sample();
  for (int n = 0; n < 20000; ++n) {
    std::string line;
    // 0 to 23 characters, so empty lines occur too. The generator has a fixed seed, so a failing
    // line comes up again on the next run.
    std::size_t length = random() % 24;
    for (std::size_t i = 0; i < length; ++i) line += alphabet[random() % alphabet.size()];
    Answer a = answerRequest(line, state);
    if (a.set) {
      EXPECT_FALSE(a.close) << line;
      EXPECT_TRUE(a.text.empty() || a.text.back() == '\n') << line;
    } else if (!a.text.empty()) {
      EXPECT_EQ(a.text.back(), '\n') << line;
    }
  }
}

}  // namespace
}  // namespace share
