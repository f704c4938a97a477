/*
 * Changes the frequency or mode of one source, either asked for at the keyboard by
 * sourceValueCommand or handed straight to setSourceValue by a client's set. The value travels as
 * text in the radio's own form and takes one of three routes. A VFO is set by direct commands, a
 * current channel by reading its memory record, patching it and writing it back, and a reserve
 * channel by editing its list entry without the radio. Both channel routes also renew the
 * 17-character entry text, save it and redraw it.
 */
#include "commands/source_value.h"

#include <algorithm>
#include <array>

#include "commands/command_scope.h"
#include "commands/field_editor.h"
#include "commands/menu.h"
#include "commands/put_text.h"
#include "commands/vbt_slope_question.h"
#include "core/error_report.h"
#include "core/memory_sets.h"
#include "core/memory_write.h"
#include "files/frequency_forms.h"
#include "files/mode_table.h"
#include "radio/memory_reply.h"
#include "screen/memory_entries.h"
#include "text/basic_text.h"

namespace commands {

namespace {

constexpr std::string_view kModeLetters = "LUCFAR";
// Three characters each, blanks included, because they are compared with the last three characters
// of a reserve entry.
constexpr std::array<std::string_view, 6> kModeNames{"LSB", "USB", "CW ", "FM ", "AM ", "FSK"};

void setVfo(core::ProgramContext& ctx, int k, const std::string& value, SourceValue what) {
  radio::RadioLink& link = ctx.link;
  core::SourceLine& line = ctx.status.sourceLines[static_cast<std::size_t>(k)];
  if (what == SourceValue::Frequency) {
    // Sent whichever source is in use: a VFO takes its frequency at any time.
    radio::send(link, std::string("f") + static_cast<char>('A' + k) + value + ";");
    line.showHertz(text::integerValue(value));
    return;
  }
  // The md command names no VFO, so VFO k must be in use while it is sent. CW for VFO B during
  // memory operation sends fn1; md3; fn2; and so ends on the source it began with.
  int inUse = sourceInUse(ctx);
  if (inUse != k) radio::send(link, useSourceCommand(k));
  radio::send(link, "md" + value + ";");
  const int mode = text::digitAt(value, 1);
  ctx.vfoModeDigit[static_cast<std::size_t>(k)] = mode;
  line.mode = mode;
  if (inUse != k) radio::send(link, useSourceCommand(inUse));
}

void setCurrentChannel(core::ProgramContext& ctx, const SourceAnswer& source,
                       const std::string& value, SourceValue what) {
  radio::RadioLink& link = ctx.link;
  bool leftMemory = sourceInUse(ctx) == 2;
  if (leftMemory) radio::send(link, "fn0;");
  // The write is built on the reply: a broken one fails the read.
  std::optional<std::string> reply = radio::askMemory(link, source.digits);
  if (!reply) return;

  std::string write = *reply;
  if (what == SourceValue::Frequency) {
    if (text::charAt(write, 18) == '0') putText(write, 18, "2");  // an empty channel becomes USB
    // The frequency must have 11 characters: it then fills positions 7 to 17, right up to the mode
    // digit at 18. A shorter one would leave old digits behind it.
    putText(write, 7, value);
  } else {
    // Positions 10 to 16 hold the digits from 10 MHz down to 10 Hz. With the others zero, 14275
    // put at position 10 makes 00014275000 Hz.
    if (text::integerValue(text::mid(write, 10, 7)) == 0)
      putText(write, 10, "14275");  // and 14.275 MHz
    putText(write, 18, value);
  }
  // The second letter alone turns the reply into a write, so the fields not patched above go back
  // as they came.
  putText(write, 2, "w");
  core::sendMemoryWrite(ctx, write);

  std::string& full = ctx.sets.currentSet.full[static_cast<std::size_t>(source.channel)];
  // The first 4 characters of the entry stay; 9 of frequency, a blank and 3 of mode bring it back
  // to 17.
  full = text::left(text::fitRight(full, 17), 4) + files::formatFrequencyText(write, 10) + " " +
         files::modeNameOf(text::digitAt(write, 18));
  if (leftMemory) radio::send(link, "fn2;");
  core::reportIfFailed(ctx, core::saveMemoryEntry(ctx, screen::Side::Current, source.channel),
                       core::kSiteMemoryFile);
  screen::redrawMemoryEntry(ctx.video(), ctx.screen, screen::Side::Current, source.channel);
}

void setReserveChannel(core::ProgramContext& ctx, const SourceAnswer& source,
                       const std::string& value, SourceValue what) {
  // Without a reserve file there is no entry to change.
  if (ctx.sets.reserveMemoryFileName.empty()) return;
  std::string& full = ctx.sets.reserveSet.full[static_cast<std::size_t>(source.channel)];
  // The fixed positions below need the full length: frequency at 5 to 13, mode at 15 to 17.
  full = text::fitRight(full, 17);
  if (what == SourceValue::Frequency) {
    // The value starts with the frequency itself, so position 4 here is the same digit as position
    // 10 of a memory reply.
    putText(full, 5, files::formatFrequencyText(value, 4));
    std::string mode = text::right(full, 3);
    // An entry that ends in none of the six names has no mode yet.
    if (std::find(kModeNames.begin(), kModeNames.end(), mode) == kModeNames.end())
      putText(full, 15, "USB");
  } else {
    putText(full, 15, files::modeNameOf(text::digitAt(value, 1)));
    if (text::integerValue(text::mid(full, 5, 2)) == 0) putText(full, 5, "14.275.00");
  }
  platform::Status saved = core::saveMemoryEntry(ctx, screen::Side::Reserve, source.channel);
  screen::redrawMemoryEntry(ctx.video(), ctx.screen, screen::Side::Reserve, source.channel);
  core::reportIfFailed(ctx, saved, core::kSiteMemoryFile);
}

}  // namespace

// The digit is the letter's place in LUCFAR: C stands third and gives "3". A letter not in the
// list gives "0".
std::string modeDigitOfLetter(char letter) {
  std::size_t at = kModeLetters.find(letter);
  return at == std::string_view::npos ? "0" : std::to_string(at + 1);
}

void setSourceValue(core::ProgramContext& ctx, const SourceAnswer& source, const std::string& value,
                    SourceValue what) {
  // The reserve test has to come before the plain channel case, or 5R would be written to channel
  // 05 of the radio. An empty answer or a menu letter changes nothing.
  if (source.kind == SourceAnswer::Vfo)
    setVfo(ctx, source.vfo, value, what);
  else if (source.kind == SourceAnswer::Channel && source.reserve)
    setReserveChannel(ctx, source, value, what);
  else if (source.kind == SourceAnswer::Channel)
    setCurrentChannel(ctx, source, value, what);
}

void sourceValueCommand(core::ProgramContext& ctx, SourceValue what) {
  const bool frequency = what == SourceValue::Frequency;
  CommandScope scope(ctx);
  for (;;) {
    const MenuRequest sourceQuestion =
        frequency ? MenuRequest{"ABMHLVQ", "Src", 1, MenuStyle::List, &kSourceFrequencyMenu}
                  : MenuRequest{"ABMQ", "Src", 1, MenuStyle::List, &kSourceModeMenu};
    SourceAnswer source =
        parseSourceAnswer(askQuestion(ctx, sourceQuestion, FieldKind::ChoiceOrChannel).text);
    if (source.kind == SourceAnswer::Letter && frequency &&
        std::string_view("HLV").find(source.letter) != std::string_view::npos) {
      if (ctx.link.identity.hasVbtAndSlope) {
        vbtSlopeQuestion(ctx, source.letter);
        return;
      }
      break;
    }
    // Past this point the source is a VFO or a channel, the kinds setSourceValue acts on.
    if (source.kind == SourceAnswer::None || source.kind == SourceAnswer::Letter) break;

    std::string value;
    if (frequency) {
      value =
          askQuestion(ctx, {"KHz/MHz", "", 9, MenuStyle::PromptOnly, nullptr}, FieldKind::Frequency)
              .text;
    } else {
      std::string letter =
          askQuestion(ctx, {"LUCFAR", "Mode", 1, MenuStyle::PromptOnly, nullptr}, FieldKind::Letter)
              .text;
      if (!letter.empty()) value = modeDigitOfLetter(letter[0]);
    }
    if (value.empty()) continue;  // back to the source list
    setSourceValue(ctx, source, value, what);
    break;
  }
}

}  // namespace commands
