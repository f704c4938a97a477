/*
 * Checks the wording of statusAnnouncements by comparing pairs of hand-built statuses, with no
 * announcer involved. Most start from VFO A on 14.250 MHz USB, change a few fields and check both
 * the lines and the frequency slot, since a text in the wrong slot would be thinned out or said at
 * once by mistake.
 */
#include "core/status_announcements.h"

#include <gtest/gtest.h>

namespace core {
namespace {

// Fields not set here keep the defaults of RadioStatus; the first test relies on the default
// source being VFO A.
radio::RadioStatus vfoA(std::int64_t hz = 14250000, int mode = 2) {
  radio::RadioStatus s;
  s.frequencyHz = hz;
  s.mode = mode;
  return s;
}

using Lines = std::vector<std::string>;

TEST(StatusAnnouncements, TheFirstStatusSaysWhereTheRadioIs) {
  StatusWords w = statusAnnouncements(std::nullopt, vfoA());
  EXPECT_EQ(w.lines, Lines{"VFO A"});
  EXPECT_EQ(w.frequency.value_or(""), "14.250 MHz USB");
}

TEST(StatusAnnouncements, EachChangeInWords) {
  struct Case {
    const char* what;
    // Alters a copy of the starting status. The lambdas capture nothing, so they convert to this
    // plain function pointer.
    void (*change)(radio::RadioStatus&);
    Lines lines;
    const char* frequency;  // "" for none
  } cases[] = {
      {"dial", [](radio::RadioStatus& s) { s.frequencyHz = 14250100; }, {}, "14.2501 MHz USB"},
      {"mode", [](radio::RadioStatus& s) { s.mode = 3; }, {}, "14.250 MHz CW"},
      {"vfo b",
       [](radio::RadioStatus& s) {
         s.source = radio::Source::VfoB;
         s.frequencyHz = 7050120;
         s.mode = 1;
       },
       {"VFO B"},
       "7.05012 MHz LSB"},
      {"split", [](radio::RadioStatus& s) { s.split = true; }, {"Split on"}, ""},
      {"rit",
       [](radio::RadioStatus& s) {
         s.rit = true;
         s.setOffset(1200);
       },
       {"RIT on, plus 1.20 kHz"},
       ""},
      {"xit",
       [](radio::RadioStatus& s) {
         s.xit = true;
         s.setOffset(-50);
       },
       {"XIT on, minus 0.05 kHz"},
       ""},
      {"transmit", [](radio::RadioStatus& s) { s.transmitting = true; }, {"Transmit"}, ""},
      {"memory",
       [](radio::RadioStatus& s) {
         s.source = radio::Source::Memory;
         s.channel = 12;
         s.frequencyHz = 7050000;
         s.mode = 1;
       },
       {"Memory", "channel 12, 7.050 MHz LSB"},
       ""},
  };
  for (const Case& c : cases) {
    // A fresh status for each case, so that one case's change does not carry into the next.
    radio::RadioStatus after = vfoA();
    c.change(after);
    StatusWords w = statusAnnouncements(vfoA(), after);
    EXPECT_EQ(w.lines, c.lines) << c.what;
    EXPECT_EQ(w.frequency.value_or(""), c.frequency) << c.what;
  }
}

TEST(StatusAnnouncements, OffsetStepsAndTheWayBack) {
  radio::RadioStatus ritOn = vfoA();
  ritOn.rit = true;
  ritOn.setOffset(1200);
  radio::RadioStatus stepped = ritOn;
  // RIT is on in both statuses, so the 10 Hz step goes into the frequency slot and adds no line.
  stepped.setOffset(1210);
  EXPECT_EQ(statusAnnouncements(ritOn, stepped).frequency.value_or(""), "offset plus 1.21 kHz");
  radio::RadioStatus off = stepped;
  // The offset is still 1210 Hz here, but a switched-off RIT is said without it.
  off.rit = false;
  EXPECT_EQ(statusAnnouncements(stepped, off).lines, Lines{"RIT off"});
  radio::RadioStatus transmitting = vfoA();
  transmitting.transmitting = true;
  // Split is off, so the comparison runs to its end and finds nothing but the transmit flag
  // changed.
  EXPECT_EQ(statusAnnouncements(transmitting, vfoA()).lines, Lines{"Receive"});
}

TEST(StatusAnnouncements, ChannelChangesOnTheMemoryAndAnEmptyChannel) {
  radio::RadioStatus on12;
  on12.source = radio::Source::Memory;
  on12.channel = 12;
  on12.frequencyHz = 7050000;
  on12.mode = 1;
  radio::RadioStatus on30 = on12;
  on30.channel = 30;
  // Zero frequency together with mode 0 is what makes spokenTuning say "empty".
  on30.frequencyHz = 0;
  on30.mode = 0;
  StatusWords w = statusAnnouncements(on12, on30);
  EXPECT_EQ(w.lines, Lines{"channel 30, empty"});
  // On a memory channel the tuning is part of the channel line, which leaves the frequency slot
  // unset.
  EXPECT_FALSE(w.frequency);
}

TEST(StatusAnnouncements, TransmittingSplitNamesTheOtherVfoWithoutMovingTheReceiveSide) {
  radio::RadioStatus split = vfoA();
  split.split = true;
  radio::RadioStatus keyed = split;
  keyed.transmitting = true;
  // The source and frequency differ from those of the receive side, yet neither may be said while
  // transmitting split.
  keyed.source = radio::Source::VfoB;
  keyed.frequencyHz = 14255000;
  StatusWords w = statusAnnouncements(split, keyed);
  EXPECT_EQ(w.lines, Lines{"Transmit"});
  EXPECT_FALSE(w.frequency);
  // The way back has the same differences reversed; here it is the earlier status that names the
  // transmit VFO.
  w = statusAnnouncements(keyed, split);
  EXPECT_EQ(w.lines, Lines{"Receive"});
  EXPECT_FALSE(w.frequency);
}

TEST(StatusAnnouncements, NothingChangedNothingSaid) {
  StatusWords w = statusAnnouncements(vfoA(), vfoA());
  EXPECT_TRUE(w.lines.empty());
  EXPECT_FALSE(w.frequency);
}

}  // namespace
}  // namespace core
