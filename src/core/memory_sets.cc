/*
 * Moves the memory channels between the radio, the two sets in ctx.sets and their files. The full
 * text is the master form: file records are made from it, and the compact text is rebuilt from it
 * whenever a channel is read, loaded or saved singly. One side value picks both the set and the
 * file name, which keeps the two paired. The file operations refuse an empty name and return
 * failures as a status, while the radio read just stops.
 */
#include "core/memory_sets.h"

#include "core/program_context.h"
#include "files/frequency_forms.h"
#include "files/memory_record.h"
#include "files/mode_table.h"
#include "files/record_files.h"
#include "radio/memory_channel.h"
#include "radio/memory_reply.h"
#include "screen/memory_entries.h"
#include "text/basic_text.h"

namespace core {

namespace {

// What a new reserve file holds: every channel numbered, unlocked, on 14.250.00 USB.
files::MemoryRecord defaultRecord(int n) {
  // With a two-digit channel the fields take 3 + 1 + 9 + 1 + 3 = 17 characters, so 40 channels
  // make the file's 680 bytes.
  return files::MemoryRecord{radio::channelDigits(n) + " ", " ", "14.250.00", " ", "USB"};
}

bool validChannel(int n) { return n >= 0 && n < screen::kMemoryCount; }

platform::Status noFile() { return platform::Status::failure("No reserve memory file is open"); }

}  // namespace

// The screen keeps pointers into ctx.sets and the lambda a reference to ctx, so the context must
// stay at one address while the screen is in use.
void attachMemorySets(ProgramContext& ctx) {
  ctx.screen.currentSet = &ctx.sets.currentSet;
  ctx.screen.reserveSet = &ctx.sets.reserveSet;
  ctx.screen.reserveFileOpen = [&ctx] { return !ctx.sets.reserveMemoryFileName.empty(); };
}

screen::MemoryEntryTexts& selectedSet(ProgramContext& ctx, Side side) {
  return side == Side::Reserve ? ctx.sets.reserveSet : ctx.sets.currentSet;
}

const std::string& selectedFileName(const ProgramContext& ctx, Side side) {
  return side == Side::Reserve ? ctx.sets.reserveMemoryFileName : ctx.sets.currentMemoryFileName;
}

std::string compactTextOf(const std::string& fullText) { return files::compactEntryOf(fullText); }

std::string fullTextOfReply(const std::string& nn, const std::string& reply) {
  // The two blanks stand where defaultRecord has the blank after the number and its blank second
  // field, so a channel comes out unlocked.
  return nn + "  " + files::formatFrequencyText(reply, 10) + " " +
         files::modeNameOf(text::digitAt(reply, 18));
}

// Changes the set alone: saving it and redrawing are left to the caller.
void readMemoriesFromTransceiver(ProgramContext& ctx, Side side) {
  screen::MemoryEntryTexts& set = selectedSet(ctx, side);
  for (int n = 0; n < screen::kMemoryCount; ++n) {
    const std::string nn = radio::channelDigits(n);
    // A broken reply fails the read as silence does, before any of it reaches the set.
    std::optional<std::string> reply = radio::askMemory(ctx.link, nn);
    // Going on would show the failure box once for every channel left.
    if (!reply) return;
    const auto i = static_cast<std::size_t>(n);
    set.full[i] = fullTextOfReply(nn, *reply);
    set.compact[i] = compactTextOf(set.full[i]);
  }
}

platform::Status loadMemorySet(ProgramContext& ctx, Side side) {
  const std::string& name = selectedFileName(ctx, side);
  screen::MemoryEntryTexts& set = selectedSet(ctx, side);
  if (name.empty()) return noFile();
  platform::Folder& folder = ctx.folder();
  auto length = folder.length(name);
  // A missing reserve file counts as new just as one of length 0 does; a missing current file goes
  // on to the read.
  const bool newReserve = side == Side::Reserve && (!length || *length == 0);

  files::MemoryRecords records;
  platform::Status read = platform::Status::success();
  if (newReserve) {
    for (int n = 0; n < screen::kMemoryCount; ++n)
      records[static_cast<std::size_t>(n)] = defaultRecord(n);
  } else {
    read = files::readMemoryFile(folder, name, records);  // blank records where it fails
  }
  // Runs after a failed read too, so the set's earlier texts are replaced even when a failure is
  // returned.
  for (std::size_t n = 0; n < records.size(); ++n) {
    set.full[n] = files::fullEntryOf(records[n]);
    set.compact[n] = compactTextOf(set.full[n]);
  }
  if (newReserve) return saveMemorySet(ctx, side);
  return read;
}

platform::Status saveMemorySet(ProgramContext& ctx, Side side) {
  const std::string& name = selectedFileName(ctx, side);
  if (name.empty()) return noFile();
  const screen::MemoryEntryTexts& set = selectedSet(ctx, side);
  files::MemoryRecords records;
  for (std::size_t n = 0; n < records.size(); ++n) records[n] = files::memoryRecordOf(set.full[n]);
  // The whole file is replaced: a longer one would no longer be a valid memory file.
  return files::writeMemoryFile(ctx.folder(), name, records);
}

platform::Status saveMemoryEntry(ProgramContext& ctx, Side side, int n) {
  // Checked before n becomes an unsigned index, where -1 would turn into a huge one.
  if (!validChannel(n))
    return platform::Status::failure("No memory channel " + text::decimalText(n));
  const std::string& name = selectedFileName(ctx, side);
  if (name.empty()) return noFile();
  screen::MemoryEntryTexts& set = selectedSet(ctx, side);
  const auto i = static_cast<std::size_t>(n);
  platform::Status written =
      files::writeMemoryRecord(ctx.folder(), name, i, files::memoryRecordOf(set.full[i]));
  // Done whether or not the write succeeded: the set already holds the new full text, and the
  // display follows the set.
  set.compact[i] = compactTextOf(set.full[i]);
  screen::redrawMemoryEntry(ctx.video(), ctx.screen, side, n);
  return written;
}

void redrawMemoryDisplay(ProgramContext& ctx) {
  if (ctx.operatingScreen())
    screen::drawMemoryTable(ctx.video(), ctx.screen);
  else
    screen::drawFilesScreenEntries(ctx.video(), ctx.screen);
}

}  // namespace core
