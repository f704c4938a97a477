// The two memory sets and their files, on the simulated machine with the radio model.

#include "core/memory_sets.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "core/program_context.h"
#include "files/memory_record.h"
#include "harness/memory_file_record.h"
#include "harness/varnmain_run.h"
#include "radio/memory_channel.h"
#include "screen/drawing.h"
#include "varnmain/varnmain_commands.h"

namespace {

using namespace std::chrono_literals;
using screen::Side;

// A memory file whose record n is "nn" + mark + frequency + separator + mode.
std::string memoryFile(char mark, const std::string& frequency, const std::string& mode,
                       char separator = ' ') {
  // A record is two digits, a blank, the mark, nine characters of frequency, the separator and
  // three of mode: 2 + 1 + 1 + 9 + 1 + 3 = 17 bytes, so forty of them make 680. Nothing here pads
  // or checks the arguments, so callers pass " 7.050.00" and "CW " with their blanks; a shorter
  // one would shift each later record.
  std::string bytes;
  for (int n = 0; n < 40; ++n)
    bytes += radio::channelDigits(n) + " " + mark + frequency + separator + mode;
  return bytes;
}

std::string recordOf(const std::string& file, int n) { return harness::memoryRecordIn(file, n); }

// Runs the memory set functions directly on a context, without the main program around them. The
// members depend on each other in the order they are declared: the machine takes the folder's path
// and the radio's address, and the context takes the machine. Reordering them would hand a
// constructor an object that does not exist yet.
struct MemorySets : ::testing::Test {
  harness::TempFolder folder;
  sim::Ts940 radio{sim::Identity::id003};
  platform::SimulatedMachine machine{folder.path(), &radio};
  core::ProgramContext ctx{machine, varnmain::kCommands};

  void SetUp() override {
    // The redraw tests rely on this 7 and 1: ordinary text comes out with attribute 0x17, and the
    // highlighted channel with the two swapped, 0x71.
    screen::applyColourScheme(ctx.screen, screen::ColourScheme{7, 1, true, false});
    // No start-up sequence runs here to ask the radio who it is, so the identity is filled in by
    // hand and has to agree with the simulated radio's id003.
    ctx.link.identity = radio::identityOf("ID003;");
    ctx.sets.currentMemoryFileName = "DEFAULT.MRY";
    // The file is only written here. A test that needs its contents in ctx.sets calls
    // loadMemorySet itself.
    folder.write("DEFAULT.MRY", memoryFile(' ', "14.100.00", "CW "));
  }

  // The index is not checked, so n has to be a channel from 0 to 39.
  std::string fullOf(const screen::MemoryEntryTexts& set, int n) {
    return set.full[static_cast<std::size_t>(n)];
  }
  std::string compactOf(const screen::MemoryEntryTexts& set, int n) {
    return set.compact[static_cast<std::size_t>(n)];
  }
};

TEST_F(MemorySets, AttachingShowsTheSetsToTheScreen) {
  // The screen holds pointers to the sets and not copies, so a change made through ctx.sets is
  // what the next redraw shows.
  EXPECT_EQ(ctx.screen.currentSet, &ctx.sets.currentSet);
  EXPECT_EQ(ctx.screen.reserveSet, &ctx.sets.reserveSet);
  EXPECT_FALSE(ctx.screen.reserveFileOpen());
  // Setting the file name is all it takes for the screen to count the reserve file as open;
  // nothing has been loaded at this point.
  ctx.sets.reserveMemoryFileName = "SPARE.MRY";
  EXPECT_TRUE(ctx.screen.reserveFileOpen());
}

TEST_F(MemorySets, ReadingTheRadioBuildsBothTextsAndDropsLockouts) {
  ASSERT_TRUE(radio::openRadioPort(ctx.link));
  // Channel 7 on 7.05 MHz USB (banked field "107"); channel 30 of the presets is empty.
  radio.receive(
      "MW0107000070500002"
      "00000;",
      machine.now());
  // A stale entry with the lockout mark "." in its fourth character. The radio holds the same
  // frequency and mode for channel 8, so the mark is the one thing the read can change.
  ctx.sets.currentSet.full[8] = "08 .10.140.00 FSK";
  core::readMemoriesFromTransceiver(ctx, Side::Current);
  EXPECT_EQ(fullOf(ctx.sets.currentSet, 7), "07   7.050.00 USB");
  EXPECT_EQ(compactOf(ctx.sets.currentSet, 7), "07  7.050.00 US");
  // An empty channel is shown as a zero frequency with a blank mode, still 17 characters wide, so
  // the columns keep their places.
  EXPECT_EQ(fullOf(ctx.sets.currentSet, 30), "30   0.000.00    ");
  EXPECT_EQ(compactOf(ctx.sets.currentSet, 30), "30  0.000.00   ");
  EXPECT_EQ(fullOf(ctx.sets.currentSet, 8), "08  10.140.00 FSK");
  // Forty reads in order, in the banked form of the channel field.
  std::vector<std::string> reads;
  // Keeps the commands that begin with "mr", as rfind with position 0 can match only at the start.
  for (const std::string& c : machine.sentCommands())
    if (c.rfind("mr", 0) == 0) reads.push_back(c);
  ASSERT_EQ(reads.size(), 40u);
  // After "mr0" comes the bank digit, the tens of the channel plus one, and then the units as two
  // digits. Channel 25 gives 2 + 1 = 3 and "05", hence "mr0305;"; channel 39 gives "mr0409;".
  EXPECT_EQ(reads[0], "mr0100;");
  EXPECT_EQ(reads[25], "mr0305;");
  EXPECT_EQ(reads[39], "mr0409;");
}

TEST_F(MemorySets, ReadingStopsAtAFailedRead) {
  ASSERT_TRUE(radio::openRadioPort(ctx.link));
  ctx.sets.currentSet.full[0] = "kept";
  ASSERT_EQ(radio.panel("silent on", machine.now()), "");
  // The key has to be scheduled beforehand, because the read below does not return to the test
  // until it is over.
  machine.pressAt(4s, platform::keys::character(' '));
  core::readMemoriesFromTransceiver(ctx, Side::Current);
  EXPECT_TRUE(ctx.link.restartRequested);
  // The old text survives, so an entry is replaced only once its reply has arrived.
  EXPECT_EQ(fullOf(ctx.sets.currentSet, 0), "kept");
  // One command in all: the failed read is not repeated and the other 39 channels are not tried.
  EXPECT_EQ(machine.sentCommands().size(), 1u);
}

TEST_F(MemorySets, LoadingReadsTheSelectedFile) {
  // The mark and the separator are given unusual values, so that a mix-up of the two neighbouring
  // fields would show in the loaded text.
  folder.write("SPARE.MRY", memoryFile('.', " 7.050.00", "LSB", 'X'));
  ctx.sets.reserveMemoryFileName = "SPARE.MRY";
  ASSERT_TRUE(core::loadMemorySet(ctx, Side::Current));
  EXPECT_EQ(fullOf(ctx.sets.currentSet, 5), "05  14.100.00 CW ");
  EXPECT_EQ(compactOf(ctx.sets.currentSet, 5), "05 14.100.00 CW");
  ASSERT_TRUE(core::loadMemorySet(ctx, Side::Reserve));
  // The separator byte of the file is not part of the entry.
  EXPECT_EQ(fullOf(ctx.sets.reserveSet, 39), "39 . 7.050.00 LSB");
  EXPECT_EQ(compactOf(ctx.sets.reserveSet, 39), "39. 7.050.00 LS");
  // Loading the reserve side must not touch the current set, which still has the values of
  // DEFAULT.MRY.
  EXPECT_EQ(fullOf(ctx.sets.currentSet, 39), "39  14.100.00 CW ");
}

TEST_F(MemorySets, ShortFileLoadsBlankRecordsPastItsEnd) {
  // Cuts the file at 2 * 17 + 3 = 37 bytes: records 0 and 1 are whole, record 2 has just its "02
  // ", and record 3 is missing altogether.
  folder.write("SHORT.MRY",
               memoryFile(' ', "14.100.00", "CW ").substr(0, files::kMemoryRecordLength * 2 + 3));
  ctx.sets.currentMemoryFileName = "SHORT.MRY";
  ASSERT_TRUE(core::loadMemorySet(ctx, Side::Current));
  EXPECT_EQ(fullOf(ctx.sets.currentSet, 1), "01  14.100.00 CW ");
  // What the file does hold is kept and the other 14 characters are filled with blanks. Record 3
  // below is blank throughout, without even its channel number.
  EXPECT_EQ(fullOf(ctx.sets.currentSet, 2), "02 " + std::string(14, ' '));
  EXPECT_EQ(fullOf(ctx.sets.currentSet, 3), std::string(17, ' '));
}

TEST_F(MemorySets, NewReserveFileGetsTheDefaults) {
  // A reserve file that does not exist and one of zero length are treated alike: both are filled
  // with defaults.
  for (const char* name : {"NEWRES.MRY", "EMPTY.MRY"}) {
    SCOPED_TRACE(name);
    if (std::string(name) == "EMPTY.MRY") folder.write(name, "");
    ctx.sets.reserveMemoryFileName = name;
    ASSERT_TRUE(core::loadMemorySet(ctx, Side::Reserve));
    const std::string bytes = folder.read(name);
    // The defaults reach the disk during the load itself, 40 records of 17 bytes, with no save in
    // between.
    ASSERT_EQ(bytes.size(), 680u);
    EXPECT_EQ(recordOf(bytes, 0), "00  14.250.00 USB");
    EXPECT_EQ(recordOf(bytes, 39), "39  14.250.00 USB");
    EXPECT_EQ(fullOf(ctx.sets.reserveSet, 5), "05  14.250.00 USB");
    EXPECT_EQ(compactOf(ctx.sets.reserveSet, 5), "05 14.250.00 US");
  }
}

TEST_F(MemorySets, MissingCurrentFileIsReportedNotCreated) {
  ctx.sets.currentMemoryFileName = "GONE.MRY";
  platform::Status status = core::loadMemorySet(ctx, Side::Current);
  EXPECT_FALSE(status);
  EXPECT_FALSE(status.message.empty());
  // Unlike a reserve file, a missing current file is an error, and the failed load must not leave
  // a new file behind.
  EXPECT_FALSE(folder.exists("GONE.MRY"));
}

TEST_F(MemorySets, SavingASetIntoALongerFileLeavesExactly680Bytes) {
  // Forty extra bytes make the file 720 long. Overwriting the records in place would leave that
  // tail, so the save also has to shorten the file.
  folder.write("DEFAULT.MRY", memoryFile(' ', "14.100.00", "CW ") + std::string(40, 'z'));
  ASSERT_TRUE(core::loadMemorySet(ctx, Side::Current));
  ctx.sets.currentSet.full[3] = "03f.21.300.00 AM ";
  ASSERT_TRUE(core::saveMemorySet(ctx, Side::Current));
  const std::string bytes = folder.read("DEFAULT.MRY");
  ASSERT_EQ(bytes.size(), 680u);
  // Saving a whole set writes the number field from the text too: the "f" in the third character
  // reaches a file that had a blank there.
  EXPECT_EQ(recordOf(bytes, 3), "03f.21.300.00 AM ");
  EXPECT_EQ(recordOf(bytes, 4), "04  14.100.00 CW ");
}

TEST_F(MemorySets, SavingAnEntryOnTheReserveSideLeavesTheCurrentFileAlone) {
  std::string reserve = memoryFile(' ', " 3.700.00", "LSB");
  reserve[files::kMemoryRecordLength * 6 + 2] = 'f';  // a number field as Clear XCVR leaves it
  folder.write("SPARE.MRY", reserve);
  ctx.sets.reserveMemoryFileName = "SPARE.MRY";
  ASSERT_TRUE(core::loadMemorySet(ctx, Side::Current));
  ASSERT_TRUE(core::loadMemorySet(ctx, Side::Reserve));
  // Both snapshots are copies taken before the save, since comparing with the live objects
  // afterwards would prove nothing.
  const std::string currentBefore = folder.read("DEFAULT.MRY");
  const screen::MemoryEntryTexts currentSetBefore = ctx.sets.currentSet;

  // The caller changes the full text only; the save rebuilds the compact text.
  ctx.sets.reserveSet.full[6] = "06 .28.500.00 FM ";
  ASSERT_TRUE(core::saveMemoryEntry(ctx, Side::Reserve, 6));

  EXPECT_EQ(compactOf(ctx.sets.reserveSet, 6), "06.28.500.00 FM");
  // Saving one entry keeps the number field already in the file: the text has a blank in its third
  // character, yet the "f" stays. Only the part from the mark onwards is replaced.
  EXPECT_EQ(recordOf(folder.read("SPARE.MRY"), 6), "06f.28.500.00 FM ");
  EXPECT_EQ(recordOf(folder.read("SPARE.MRY"), 7), recordOf(reserve, 7));
  EXPECT_EQ(folder.read("DEFAULT.MRY"), currentBefore);
  EXPECT_EQ(ctx.sets.currentSet.full, currentSetBefore.full);
  EXPECT_EQ(ctx.sets.currentSet.compact, currentSetBefore.compact);
}

TEST_F(MemorySets, SavingAnEntryRedrawsIt) {
  ASSERT_TRUE(core::loadMemorySet(ctx, Side::Current));
  ctx.screen.memoryChannel = 21;
  // Channel 21 is saved last on purpose, so the check of the drawing colour at the end follows a
  // highlighted entry.
  for (int n : {20, 21}) {
    ctx.sets.currentSet.full[static_cast<std::size_t>(n)] =
        radio::channelDigits(n) + " . 7.000.00 CW ";
    ASSERT_TRUE(core::saveMemoryEntry(ctx, Side::Current, n));
  }
  const platform::Video& video = machine.video();
  // The second column of the list starts with channel 20 on row 4, so channel 21 is on row 5. The
  // substring offset counts from 0 and the cell column from 1, so offset 62 is column 63.
  EXPECT_EQ(video.rowText(0, 4).substr(62, 17), "20 . 7.000.00 CW ");
  EXPECT_EQ(video.cell(0, 4, 63).attr, 0x17);
  EXPECT_EQ(video.rowText(0, 5).substr(62, 17), "21 . 7.000.00 CW ");
  EXPECT_EQ(video.cell(0, 5, 63).attr, 0x71);  // the current channel stays highlighted
  // The highlight colour has to be put back after drawing, or whatever is printed next would be
  // highlighted too.
  EXPECT_EQ(ctx.screen.current, ctx.screen.normal);
}

TEST_F(MemorySets, SavingRefusesWhatItCannotDo) {
  // 40 and -1 are the nearest values outside the valid channels 0 to 39.
  EXPECT_FALSE(core::saveMemoryEntry(ctx, Side::Current, 40));
  EXPECT_FALSE(core::saveMemoryEntry(ctx, Side::Current, -1));
  EXPECT_FALSE(core::saveMemoryEntry(ctx, Side::Reserve, 0));  // no reserve file open
  EXPECT_FALSE(core::saveMemorySet(ctx, Side::Reserve));
  EXPECT_FALSE(core::loadMemorySet(ctx, Side::Reserve));
  EXPECT_EQ(folder.read("DEFAULT.MRY"), memoryFile(' ', "14.100.00", "CW "));
}

TEST_F(MemorySets, RedrawShowsTheSetsForTheDisplayMode) {
  folder.write("SPARE.MRY", memoryFile(' ', " 3.700.00", "LSB"));
  ASSERT_TRUE(core::loadMemorySet(ctx, Side::Current));
  ctx.sets.reserveMemoryFileName = "SPARE.MRY";
  ASSERT_TRUE(core::loadMemorySet(ctx, Side::Reserve));
  const platform::Video& video = machine.video();

  core::redrawMemoryDisplay(ctx);
  EXPECT_EQ(video.rowText(0, 4).substr(44, 17), "00  14.100.00 CW ");
  EXPECT_EQ(video.cell(0, 4, 45).attr, 0x71);

  // Without clearing, text left by the operating screen could satisfy the checks that follow.
  machine.video().clear();
  ctx.screen.displayMode = screen::DisplayMode::MemoryFiles;
  core::redrawMemoryDisplay(ctx);
  // This mode shows both files in compact form, two columns of 20 channels each: the current set
  // at offsets 16 and 32, the reserve set at 48 and 64. Channel 39 is the 20th of its column, so
  // it is on row 4 + 19 = 23.
  EXPECT_EQ(video.rowText(0, 4).substr(16, 15), "00 14.100.00 CW");
  EXPECT_EQ(video.rowText(0, 23).substr(32, 15), "39 14.100.00 CW");
  EXPECT_EQ(video.rowText(0, 4).substr(48, 15), "00  3.700.00 LS");
  EXPECT_EQ(video.rowText(0, 23).substr(64, 15), "39  3.700.00 LS");
}

TEST(CompactText, IsCharactersOneToTwoAndFourToSixteen) {
  // Dropping the third and the last of 17 characters leaves 15: the blank after "05" and the "B"
  // of "USB" go.
  EXPECT_EQ(core::compactTextOf("05 .14.250.00 USB"), "05.14.250.00 US");
  EXPECT_EQ(core::compactTextOf("07"), "07");  // short texts are cut, never read past
  EXPECT_EQ(core::compactTextOf(""), "");
}

}  // namespace
