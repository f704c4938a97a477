// The field editor's rules without a screen: which keys a kind takes, what ends an
// entry, and the checks and conversions of the finished answer.

#include "commands/field_editor.h"

#include <gtest/gtest.h>

#include <string>

namespace commands {
namespace {

using K = FieldKind;

// The letters offered are not always keys a kind takes: TwoDigitNumber refuses G and Q,
// ChannelNumber refuses Q, and of "KHz/MHz" Frequency takes only the K that marks kilohertz.
TEST(FieldKeys, EachKindTakesItsOwnCharacters) {
  struct Case {
    FieldKind kind;
    std::string_view letters;
    std::string_view taken, refused;
  } cases[] = {
      {K::TwoDigitNumber, "GQ", "0123456789", "GQR.-K "},
      {K::Letter, "LUCFAR", "LUCFAR", "B0. "},
      {K::ChannelNumber, "Q", "0123456789R", "QM.-"},
      {K::ChoiceOrChannel, "ABMSTQ", "ABMSTQ0123456789R", "CX.-K "},
      {K::Frequency, "KHz/MHz", "0123456789R.K", "-,+MHZ/ A"},
      {K::OffsetOrChoice, "RTCQ", "RTCQ0123456789-.K+", "AB, /"},
      {K::FileName, "", "AZ09!#$%&()*-_@^`", ",.:;[]\\/|<>+=\"' {}~"},
      {K::ZeroToTen, "", "0123456789-", "+.K "},
  };
  for (const Case& c : cases) {
    for (char key : c.taken)
      EXPECT_TRUE(acceptsKey(c.kind, key, c.letters)) << int(c.kind) << " '" << key << "'";
    for (char key : c.refused)
      EXPECT_FALSE(acceptsKey(c.kind, key, c.letters)) << int(c.kind) << " '" << key << "'";
  }
  // Esc has no printable form for the table above, so its code is passed by itself; a control code
  // must not get into a file name.
  EXPECT_FALSE(acceptsKey(K::FileName, 27, ""));  // Esc
}

// The answer passed in already holds the key just typed. A lone M stays open because digits may
// follow it, as in "M5", while S after M ends the entry.
TEST(FieldKeys, ChoiceLetterEndsAnEntryExceptAnswerM) {
  EXPECT_TRUE(endsEntry(K::ChoiceOrChannel, 'A', "A", "ABMSTQ"));
  EXPECT_FALSE(endsEntry(K::ChoiceOrChannel, 'M', "M", "ABMSTQ"));
  EXPECT_TRUE(endsEntry(K::ChoiceOrChannel, 'S', "MS", "ABMSTQ"));
  EXPECT_FALSE(endsEntry(K::ChoiceOrChannel, '1', "1", "ABMSTQ"));
  // A refused letter still ends a two-digit number.
  EXPECT_TRUE(endsEntry(K::TwoDigitNumber, 'Q', "5", "GQ"));
  // Frequency and file names never end on a letter.
  EXPECT_FALSE(endsEntry(K::Frequency, 'K', "14K", "KHz/MHz"));
  // A is offered as a choice here and still must not end the entry, since a name may hold it
  // anywhere.
  EXPECT_FALSE(endsEntry(K::FileName, 'A', "A", "A"));
  // Nine characters just hold the highest frequency, "29.999999", and six hold an offset such as
  // "-.295K".
  EXPECT_EQ(maxLength(K::Frequency), 9);
  EXPECT_EQ(maxLength(K::OffsetOrChoice), 6);
  EXPECT_EQ(maxLength(K::ZeroToTen), 3);
}

// M is replaced by the memory channel text and the rest is appended before the range check: with
// channel 12, "M5" becomes "125" and fails, while with channel 00 it becomes "005", which counts
// as 5 and passes. The highest channel is 39. A single digit or R gains a leading zero, but a
// choice letter such as A does not.
TEST(FieldChecks, ChannelAnswers) {
  struct Case {
    std::string_view typed, channel;
    std::string_view answer;
    bool error;
  } cases[] = {
      {"A", "12", "A", false},    {"5", "12", "05", false},    {"R", "12", "0R", false},
      {"M", "12", "12", false},   {"M5", "12", "125", true},   {"M5", "00", "005", false},
      {"39", "12", "39", false},  {"40", "12", "40", true},    {"05R", "12", "05R", false},
      {"123", "12", "123", true}, {"005", "12", "005", false},
  };
  for (const Case& c : cases) {
    FieldCheck check = checkField(K::ChoiceOrChannel, c.typed, "ABMSTQ", c.channel);
    // The answer is compared for errors too, so a failed check must still return the text it
    // judged, such as "125" for "M5".
    EXPECT_EQ(check.answer, c.answer) << c.typed;
    EXPECT_EQ(check.error, c.error) << c.typed;
  }
  EXPECT_EQ(checkField(K::TwoDigitNumber, "5", "", "00").answer, "05");
  EXPECT_EQ(checkField(K::ChannelNumber, "7", "", "00").answer, "07");
}

// Both limits, 30,000 and 29,999,999 Hz, are themselves valid. Cutting instead of rounding keeps
// "29.9999999" inside the range, and a second point ends the number, so "14.275.50" gives
// 14,275,000. "14.2K" is 14,200 Hz and too low.
TEST(FieldChecks, FrequencyIsExactAndWithinLimits) {
  struct Case {
    std::string_view typed;
    std::string_view wire;  // empty: "Out of Range"
  } cases[] = {
      {"14.275", "00014275000"},
      {"14275K", "00014275000"},
      {"14.275.00", "00014275000"},
      {"14.275.50", "00014275000"},
      {"7.05", "00007050000"},
      {"29.999999", "00029999999"},
      {"0.03", "00000030000"},
      {"30K", "00000030000"},
      {"4.1", "00004100000"},
      {"21.3456789", "00021345678"},
      {"0.29", "00000290000"},
      {"30", ""},
      {"29K", ""},
      {"14.2K", ""},
      {"R", ""},
      {".", ""},
      {"K", ""},
      {"29.9999999", "00029999999"},
  };
  for (const Case& c : cases) {
    FieldCheck check = checkField(K::Frequency, c.typed, "KHz/MHz", "00");
    EXPECT_EQ(check.error, c.wire.empty()) << c.typed;
    if (!c.wire.empty()) {
      EXPECT_EQ(check.answer, c.wire) << c.typed;
    }
  }
  EXPECT_EQ(frequencyHertz("14.275"), 14'275'000);
  EXPECT_EQ(frequencyHertz(".5"), 500'000);
  // Far more digits than a field holds: out of range, and no overflow on the way.
  EXPECT_GT(frequencyHertz(std::string(30, '6')), 29'999'999);
  EXPECT_TRUE(checkField(K::Frequency, std::string(30, '6'), "KHz/MHz", "00").error);
}

// Flooring differs from truncation only below zero: 155 Hz is 15.5 units and gives 15, but -155
// gives -16. "12K" would be 1200 units and is cut to 999.
TEST(FieldChecks, OffsetFloorsTowardMinusInfinityAndIsLimited) {
  struct Case {
    std::string_view typed;
    std::optional<int> offset;  // nullopt: error
  } cases[] = {
      {"155", 15},
      {"-155", -16},
      {"1.5K", 150},
      {"-1.5K", -150},
      {"0", 0},
      {"-0", 0},
      {"0K", 0},
      {"12K", 999},
      {"-12K", -999},
      {"150", 15},
      {"-150", -15},
      {".29K", 29},
      {"-.295K", -30},
      {"+20", 2},
      {"9990", 999},
      {"K", std::nullopt},
      {"-", std::nullopt},
      {".", std::nullopt},
      {"+", std::nullopt},
  };
  for (const Case& c : cases) {
    FieldCheck check = checkField(K::OffsetOrChoice, c.typed, "RTCQ", "00");
    EXPECT_EQ(check.error, !c.offset.has_value()) << c.typed;
    // Comparing the optionals also requires a failed check to leave the offset unset, which keeps
    // it apart from a real zero.
    EXPECT_EQ(check.offset, c.offset) << c.typed;
  }
  FieldCheck letter = checkField(K::OffsetOrChoice, "R", "RTCQ", "00");
  EXPECT_FALSE(letter.error);
  EXPECT_EQ(letter.answer, "R");
  EXPECT_FALSE(letter.offset.has_value());
}

// The field lets a minus sign be typed, so the check itself must refuse "-1" while "-0" counts as
// zero. "100" fits the three characters and also has to be stopped here.
TEST(FieldChecks, ZeroToTen) {
  for (std::string_view ok : {"0", "10", "-0", "5"})
    EXPECT_FALSE(checkField(K::ZeroToTen, ok, "", "00").error) << ok;
  for (std::string_view bad : {"11", "-1", "100"})
    EXPECT_TRUE(checkField(K::ZeroToTen, bad, "", "00").error) << bad;
}

}  // namespace
}  // namespace commands
