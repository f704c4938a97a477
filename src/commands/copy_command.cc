/*
 * Asks for an operation and two sources, gathers what both hold, checks that the writes are
 * possible, and then carries them out one by one. A write goes to a VFO through radio commands
 * alone, to a reserve entry through the file and panel alone, and to a current-set channel through
 * the file, the panel and the radio. The checks come before the first write, so a refusal leaves
 * the radio and the memory sets as they were.
 */
#include "commands/copy_command.h"

#include <vector>

#include "commands/command_scope.h"
#include "commands/field_editor.h"
#include "commands/menu.h"
#include "commands/put_text.h"
#include "core/error_report.h"
#include "core/memory_sets.h"
#include "core/memory_write.h"
#include "core/said_text.h"
#include "files/frequency_forms.h"
#include "files/mode_table.h"
#include "radio/frequency.h"
#include "radio/memory_reply.h"
#include "screen/drawing.h"
#include "screen/memory_entries.h"
#include "text/basic_text.h"

namespace commands {

namespace {

// One row of the operation table: the letter that picks it, the prompts for its two questions, and
// its writes. Index 0 is the answer to the first question and 1 the answer to the second.
struct Operation {
  char letter;
  const char* firstPrompt;
  const char* secondPrompt;
  // The writes in order, as (from, to) indices of the two gathered sources.
  std::vector<std::pair<int, int>> writes;
};
// A copy is the single write 0 to 1. An exchange is 0 to 1 and then 1 to 0; the second write still
// carries the old value because it reads the gathered source, not the place just overwritten.
const Operation kOperations[] = {
    {'C', "From", "  To", {{0, 1}}},
    {'X', "Src1", "Src2", {{0, 1}, {1, 0}}},
};

constexpr std::string_view kNoReserve = "No reserve. Press key";
constexpr std::string_view kNoFrequency = "No frequency. Press key";

// Three beeps and the reason below the last question, until a key.
void refuse(core::ProgramContext& ctx, std::string_view message) {
  for (int i = 0; i < 3; ++i) ctx.machine.beep();
  if (ctx.operatingScreen()) {
    core::printSaidAwaitingKey(ctx, ctx.cursorRow + 1, 2, message);
  } else {
    // Outside the operating screen the question's own row is reused, so its 80 columns are blanked
    // before the message goes in.
    screen::printAt(ctx.video(), ctx.cursorRow, 1, std::string(80, ' '));
    core::printSaidAwaitingKey(ctx, ctx.cursorRow, 1, message);
  }
  ctx.events.waitKey();
}

// Why these writes (from, to) cannot be done, or empty when they can: every source they
// name must exist, and every one they read must have a frequency.
std::string_view refusalOf(const GatheredSource (&sources)[2],
                           const std::vector<std::pair<int, int>>& writes) {
  // Existence is checked over the whole list before frequencies, so a missing reserve file is
  // reported even when a frequency is missing too. A copy's target needs no frequency, since it is
  // not read; an exchange reads both sides and needs both.
  for (auto [from, to] : writes)
    if (!sources[from].exists || !sources[to].exists) return kNoReserve;
  for (auto [from, to] : writes)
    if (!sources[from].hertz) return kNoFrequency;
  return {};
}

// Sets VFO k, 0 for A and 1 for B, to the gathered frequency and mode. The caller must have passed
// refusalOf first, because the hertz is dereferenced without a test.
void writeToVfo(core::ProgramContext& ctx, const GatheredSource& from, int k) {
  radio::RadioLink& link = ctx.link;
  radio::send(link, std::string("f") + static_cast<char>('A' + k) +
                        radio::wireFrequency(*from.hertz) + ";");
  // The frequency command names its VFO but the mode command does not: it acts on the source in
  // use. When k is not in use it is selected, given the mode, and the former source is selected
  // again.
  int inUse = sourceInUse(ctx);
  const std::string modeCommand = "md" + text::decimalText(from.modeDigit) + ";";
  if (inUse == k) {
    radio::send(link, modeCommand);
    return;
  }
  radio::send(link, useSourceCommand(k));
  radio::send(link, modeCommand);
  // Records the mode given to the VFO that is about to go out of use.
  ctx.vfoModeDigit[static_cast<std::size_t>(k)] = from.modeDigit;
  radio::send(link, useSourceCommand(inUse));
}

// False when the radio's channel could not be read: the command ends there.
bool writeToChannel(core::ProgramContext& ctx, const GatheredSource& from, const SourceAnswer& to) {
  radio::RadioLink& link = ctx.link;
  const auto n = static_cast<std::size_t>(to.channel);
  // Every current-set channel and every reserve entry but 00R.
  bool leftMemory = sourceInUse(ctx) == 2 && (to.channel != 0 || !to.reserve);
  // Memory operation is left for the duration of the write and taken up again with "fn2;" after
  // it.
  if (leftMemory) radio::send(link, "fn0;");

  if (to.reserve) {
    std::string& full = ctx.sets.reserveSet.full[n];
    // Brings the entry to exactly 17 characters, so that the 13 copied ones fill columns 5 to 17
    // whatever its length was. The first four columns keep what they held.
    full = text::fitRight(full, 17);
    putText(full, 5, from.text);
    // The status is kept until the panel row is redrawn, so the new entry is on screen before a
    // failure is reported.
    platform::Status saved = core::saveMemoryEntry(ctx, screen::Side::Reserve, to.channel);
    screen::redrawMemoryEntry(ctx.video(), ctx.screen, screen::Side::Reserve, to.channel);
    core::reportIfFailed(ctx, saved, core::kSiteMemoryFile);
  } else {
    std::string& full = ctx.sets.currentSet.full[n];
    full = text::fitRight(full, 17);
    putText(full, 5, from.text);
    core::reportIfFailed(ctx, core::saveMemoryEntry(ctx, screen::Side::Current, to.channel),
                         core::kSiteMemoryFile);
    screen::redrawMemoryEntry(ctx.video(), ctx.screen, screen::Side::Current, to.channel);

    // The write is built on the reply: a broken one fails the read.
    std::optional<std::string> reply = radio::askMemory(link, to.digits);
    // The false return makes copyCommand drop the writes that remain, such as the second half of
    // an exchange.
    if (!reply) return false;
    std::string write = *reply;
    // Columns count from 1. Frequency, mode digit and the command's second letter are overwritten
    // in place, which turns the reply into a write and hands the channel's other settings back
    // unchanged.
    putText(write, 7, radio::wireFrequency(*from.hertz));
    putText(write, 18, text::decimalText(from.modeDigit));
    putText(write, 2, "w");
    core::sendMemoryWrite(ctx, write);
  }
  if (leftMemory) radio::send(link, "fn2;");
  return true;
}

}  // namespace

// Reads from the program's own status lines and memory sets, without asking the radio. A channel
// that is blank or does not parse comes back with no hertz, which refusalOf turns into a refusal.
GatheredSource gatherSource(const core::ProgramContext& ctx, const SourceAnswer& answer) {
  GatheredSource g{answer, {}, {}, {}};
  g.exists = !(answer.kind == SourceAnswer::Channel && answer.reserve &&
               ctx.sets.reserveMemoryFileName.empty());
  if (answer.kind == SourceAnswer::Vfo) {
    const core::SourceLine& line = ctx.status.sourceLines[static_cast<std::size_t>(answer.vfo)];
    g.text = text::left(core::sourceLineText(line), 13);
    // A VFO line stays blank until the radio's first status: there is nothing to copy yet.
    if (line.hertz && *line.hertz != 0) g.hertz = line.hertz;
    g.modeDigit = line.shownMode();
    return g;
  }
  const screen::MemoryEntryTexts& set = answer.reserve ? ctx.sets.reserveSet : ctx.sets.currentSet;
  // Takes the same columns 5 to 17 that writeToChannel fills. Within these 13 characters the first
  // 9 are the frequency and the last 3 the mode name.
  g.text = text::mid(text::fitRight(set.full[static_cast<std::size_t>(answer.channel)], 17), 5, 13);
  g.hertz = files::strictHertzOfDisplay(text::left(g.text, 9));
  g.modeDigit = static_cast<int>(text::integerValue(files::modeDigitOf(text::right(g.text, 3))));
  return g;
}

void copyCommand(core::ProgramContext& ctx) {
  CommandScope scope(ctx);
  std::string choice =
      askQuestion(ctx, {"CXQ", "Choose", 1, MenuStyle::List, &kCopyMenu}, FieldKind::Letter).text;
  // Stays null for Q or an empty answer, and the command then ends without a further question.
  const Operation* operation = nullptr;
  for (const Operation& op : kOperations)
    if (choice.size() == 1 && choice[0] == op.letter) operation = &op;
  if (operation) {
    SourceAnswer first = parseSourceAnswer(
        askQuestion(ctx, {"ABM", operation->firstPrompt, 1, MenuStyle::PromptOnly, nullptr},
                    FieldKind::ChoiceOrChannel)
            .text);
    SourceAnswer second;
    // An empty first answer cancels the command, so the second question is not asked.
    if (first.kind != SourceAnswer::None) {
      second = parseSourceAnswer(
          askQuestion(ctx, {"ABM", operation->secondPrompt, 1, MenuStyle::PromptOnly, nullptr},
                      FieldKind::ChoiceOrChannel)
              .text);
    }
    if (first.kind != SourceAnswer::None && second.kind != SourceAnswer::None) {
      // Both sources are captured here, ahead of the loop; gathering inside it would make an
      // exchange write the first value back to its own origin.
      const GatheredSource sources[2] = {gatherSource(ctx, first), gatherSource(ctx, second)};
      if (std::string_view refusal = refusalOf(sources, operation->writes); !refusal.empty()) {
        refuse(ctx, refusal);
        return;
      }
      for (auto [from, to] : operation->writes) {
        const SourceAnswer& target = sources[to].answer;
        if (target.kind == SourceAnswer::Vfo) {
          writeToVfo(ctx, sources[from], target.vfo);
        } else if (!writeToChannel(ctx, sources[from], target)) {
          break;
        }
      }
    }
  }
}

}  // namespace commands
