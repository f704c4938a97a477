/*
 * Reads one field of a command's question from the keyboard, key by key, and turns it into a
 * checked answer. readField drives the work: typedEntry collects keys that acceptsKey allows until
 * endsEntry, the length limit or Enter closes the entry, and checkField then normalises it or
 * finds it out of range. A bad entry brings showFieldError and a fresh start at the same column,
 * while an empty one returns at once as a blank answer. Numbers are handled as digit strings and
 * whole integers, so 10 Hz steps come out exact.
 */
#include "commands/field_editor.h"

#include <algorithm>

#include "core/radio_sharing.h"
#include "core/said_text.h"
#include "radio/frequency.h"
#include "screen/drawing.h"
#include "text/basic_text.h"

namespace commands {

namespace {

constexpr std::string_view kDigits = "0123456789";
constexpr std::string_view kChannelCharacters = "0123456789R";
constexpr std::string_view kFileNameRefused = ",.:;[]\\/|<>+=\"'";

bool in(std::string_view set, char c) { return c != '\0' && set.find(c) != std::string_view::npos; }

// Kinds whose choice letters end the entry.
bool lettersEnd(FieldKind kind) {
  // A frequency, a file name or a zero-to-ten number is closed by Enter or by reaching its full
  // length instead.
  switch (kind) {
    case FieldKind::TwoDigitNumber:
    case FieldKind::Letter:
    case FieldKind::ChannelNumber:
    case FieldKind::ChoiceOrChannel:
    case FieldKind::OffsetOrChoice: return true;
    default: return false;
  }
}

// The leading number of a text as BASIC reads it, kept as its digits so that nothing is
// lost to binary fractions.
struct DecimalParts {
  bool negative = false;
  std::string whole;
  std::string fraction;
  // Also true when no digit was found, as for "-" or "K"; checkField looks for a typed '0' to tell
  // these from a real zero.
  bool zero() const {
    return std::all_of(whole.begin(), whole.end(), [](char c) { return c == '0'; }) &&
           std::all_of(fraction.begin(), fraction.end(), [](char c) { return c == '0'; });
  }
};

// Skips leading blanks, takes one sign, then digits with at most one point, and stops at the first
// other character. "-1.25K" gives negative, whole "1" and fraction "25"; the K is left for the
// caller to interpret.
DecimalParts decimalParts(std::string_view s) {
  DecimalParts d;
  std::size_t i = 0;
  while (i < s.size() && s[i] == ' ') ++i;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) d.negative = s[i++] == '-';
  bool point = false;
  for (; i < s.size(); ++i) {
    char c = s[i];
    if (c >= '0' && c <= '9')
      (point ? d.fraction : d.whole) += c;
    else if (c == '.' && !point)
      point = true;
    else
      break;
  }
  return d;
}

// The whole number of the digits, saturating far beyond any field's reach.
std::int64_t digitsValue(std::string_view digits) {
  std::int64_t v = 0;
  for (char c : digits) {
    // Tested before the multiplication, so the result stays below about ten times this limit and
    // cannot overflow 64 bits.
    if (v > 100'000'000'000'000LL) return v;
    v = v * 10 + (c - '0');
  }
  return v;
}

std::int64_t power10(int n) {
  std::int64_t p = 1;
  while (n-- > 0) p *= 10;
  return p;
}

// A capital K marks kilohertz. Lower case is not recognised, so text must be upper-cased before it
// gets here, as checkField does.
bool endsInK(std::string_view s) { return !s.empty() && s.back() == 'K'; }

char upperKey(std::uint8_t ch) {
  char c = static_cast<char>(ch);
  return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

}  // namespace

// Shows the error, waits for a key, then wipes the message and the rejected entry and leaves the
// cursor at startColumn for another try. The operating screen puts the message on the two rows
// below the field; elsewhere it follows the typed text on the same row, from the given column.
void showFieldError(core::ProgramContext& ctx, int row, int startColumn, int column) {
  platform::Video& video = ctx.video();
  for (int i = 0; i < 3; ++i) ctx.machine.beep();
  const std::string spoken = std::string(kOutOfRange) + ". Press any key";
  if (ctx.operatingScreen()) {
    core::printSaid(ctx, row + 1, 5, kOutOfRange, spoken);
    screen::printAt(video, row + 2, 5, "Press any key");
    // Resting on the message, a screen reader's "read current line" finds it.
    screen::moveToShowingCursor(video, row + 2, 18);
    core::waitForOperator(ctx);
    // Clearing stops at column 24, the right edge of the panel's text. The floor of 0 matters
    // because a negative width would become a huge size_t.
    screen::printAt(video, row, startColumn,
                    std::string(static_cast<std::size_t>(std::max(0, 25 - startColumn)), ' '));
    screen::printAt(video, row + 1, 2, std::string(23, ' '));
    screen::printAt(video, row + 2, 2, std::string(23, ' '));
  } else {
    const std::string message = "  " + std::string(kOutOfRange) + ".  Press any key to continue.";
    core::printSaid(ctx, row, column, message, spoken);
    screen::moveToShowingCursor(video, row,
                                std::min(80, column + static_cast<int>(message.size())));
    core::waitForOperator(ctx);
    screen::printAt(video, row, startColumn,
                    std::string(static_cast<std::size_t>(std::max(0, 80 - startColumn)), ' '));
  }
  screen::moveToShowingCursor(video, row, startColumn);
}

// Reaching this length ends the entry without Enter, so a letter field closes on its first
// accepted key.
int maxLength(FieldKind kind) {
  switch (kind) {
    case FieldKind::TwoDigitNumber: return 2;
    case FieldKind::Letter: return 1;
    case FieldKind::ChannelNumber: return 3;
    case FieldKind::ChoiceOrChannel: return 3;
    case FieldKind::Frequency: return 9;
    case FieldKind::OffsetOrChoice: return 6;
    case FieldKind::FileName: return 8;
    case FieldKind::ZeroToTen: return 3;
  }
  return 1;
}

// Expects the key already in upper case, as upperKey delivers it; the choice letters are raised
// here to match.
bool acceptsKey(FieldKind kind, char key, std::string_view choiceLetters) {
  std::string letters = text::upper(choiceLetters);
  switch (kind) {
    case FieldKind::TwoDigitNumber: return in(kDigits, key);
    case FieldKind::Letter: return in(letters, key);
    case FieldKind::ChannelNumber: return in(kChannelCharacters, key);
    case FieldKind::ChoiceOrChannel: return in(letters, key) || in(kChannelCharacters, key);
    case FieldKind::Frequency: return in("0123456789R.K", key);
    case FieldKind::OffsetOrChoice: return in(letters, key) || in("0123456789R-.K+", key);
    case FieldKind::FileName: {
      // The range leaves out the blank and control characters. Going through unsigned char gives
      // bytes above 127 large codes, which are refused as well.
      int code = static_cast<unsigned char>(key);
      return code >= 33 && code <= 122 && !in(kFileNameRefused, key);
    }
    case FieldKind::ZeroToTen: return in("0123456789-", key);
  }
  return false;
}

// A lone M stays open because a channel suffix may follow: A closes a channel question at once,
// while M waits for Enter or for more, as in "MR".
bool endsEntry(FieldKind kind, char key, std::string_view answer, std::string_view choiceLetters) {
  // The key counts, not whether it was taken: a refused choice letter ends a number.
  return lettersEnd(kind) && in(text::upper(choiceLetters), key) && answer != "M";
}

// Without a K the number is megahertz, with one it is kilohertz. The fraction is padded or cut to
// 6 or 3 digits: "14.25" becomes 14 and "250000", giving 14250000 Hz, and "7074.5K" becomes 7074
// and "500", giving 7074500 Hz.
std::int64_t frequencyHertz(std::string_view answer) {
  DecimalParts d = decimalParts(answer);
  int scale = endsInK(answer) ? 3 : 6;
  std::string fraction = text::fitRight(d.fraction, static_cast<std::size_t>(scale), '0');
  // Far beyond any frequency, and small enough that the hertz cannot overflow.
  std::int64_t whole = std::min<std::int64_t>(digitsValue(d.whole), 1'000'000'000'000);
  std::int64_t hz = whole * power10(scale) + digitsValue(fraction);
  return d.negative ? -hz : hz;
}

// Gives the offset in 10 Hz units, from hertz or, with a K, from kilohertz. "1.25K" is 1 * 100 +
// 25 = 125 units. "-15" is one whole unit with 5 Hz over, so it rounds down to -2.
int offsetUnits(std::string_view answer) {
  bool kilohertz = endsInK(answer);
  DecimalParts d = decimalParts(kilohertz ? answer.substr(0, answer.size() - 1) : answer);
  std::int64_t units;
  bool remainder;
  if (kilohertz) {
    std::string hundredths = text::fitRight(d.fraction, 2, '0');
    units = digitsValue(d.whole) * 100 + digitsValue(hundredths);
    std::string rest = d.fraction.size() > 2 ? d.fraction.substr(2) : "";
    remainder = std::any_of(rest.begin(), rest.end(), [](char c) { return c != '0'; });
  } else {
    std::int64_t hz = digitsValue(d.whole);
    units = hz / 10;
    remainder = hz % 10 != 0 ||
                std::any_of(d.fraction.begin(), d.fraction.end(), [](char c) { return c != '0'; });
  }
  // Toward minus infinity: a negative value with anything left over goes one further.
  if (d.negative) units = -units - (remainder ? 1 : 0);
  // Larger offsets are held at 999 units, or 9.99 kHz, instead of being refused: "99K" works out
  // at 9900 and returns 999.
  return static_cast<int>(std::clamp<std::int64_t>(units, -999, 999));
}

// Returns the answer in the form callers use, with error set when it is out of range. The offset
// is filled in just for a numeric offset, so a choice letter leaves it empty.
FieldCheck checkField(FieldKind kind, std::string_view answer, std::string_view choiceLetters,
                      std::string_view memoryChannelText) {
  FieldCheck check{text::upper(answer), false, std::nullopt};
  std::string& a = check.answer;
  std::string letters = text::upper(choiceLetters);
  switch (kind) {
    case FieldKind::TwoDigitNumber:
      if (a.size() == 1) a = "0" + a;
      break;
    case FieldKind::ChannelNumber:
    case FieldKind::ChoiceOrChannel:
      if (a.size() == 1 && in(kChannelCharacters, a[0])) a = "0" + a;
      // M stands for the memory channel the caller passes in, and what follows it is kept: with
      // "12", "M" becomes "12" and "MR" becomes "12R". This precedes the limit check so that the
      // substituted number is checked too.
      if (!a.empty() && a[0] == 'M') a = std::string(memoryChannelText) + a.substr(1);
      check.error = text::decimalValue(a) > 39;
      break;
    case FieldKind::Frequency: {
      std::int64_t hz = frequencyHertz(a);
      if (hz < radio::kLowestHz || hz > radio::kHighestHz)
        check.error = true;
      else
        a = radio::wireFrequency(hz);
      break;
    }
    case FieldKind::OffsetOrChoice:
      if (a.size() == 1 && in(letters, a[0])) break;
      // A zero offset counts when a '0' was really typed. "0" passes with offset 0, whereas "-" or
      // "K" has no digits and is an error.
      if (!decimalParts(a).zero() || a.find('0') != std::string::npos)
        check.offset = offsetUnits(a);
      else
        check.error = true;
      break;
    case FieldKind::ZeroToTen: {
      std::int64_t v = text::integerValue(a);
      check.error = v > 10 || v < 0;
      break;
    }
    case FieldKind::Letter:
    case FieldKind::FileName: break;
  }
  return check;
}

namespace {

// What has been typed into a field, and where the cursor stands on its row.
struct FieldEntry {
  std::string answer;
  int row = 0;
  int column = 0;
};

bool isBackspace(char key) { return key == 8 || key == 127; }

void eraseLastKey(core::ProgramContext& ctx, FieldEntry& entry) {
  // With nothing typed there is nothing to erase, which also keeps the cursor from moving left of
  // the field's start.
  if (entry.answer.empty()) return;
  platform::Video& video = ctx.video();
  entry.answer.pop_back();
  --entry.column;
  screen::printAt(video, entry.row, entry.column, " ");
  screen::moveToShowingCursor(video, entry.row, entry.column);
  ctx.announcer.sayTyped("Backspace");
}

// A letter field holds one letter: a new one takes the old one's place.
void typeKey(core::ProgramContext& ctx, FieldKind kind, FieldEntry& entry, char key) {
  platform::Video& video = ctx.video();
  if (kind == FieldKind::Letter)
    entry.answer = std::string(1, key);
  else
    entry.answer += key;
  screen::printAt(video, entry.row, entry.column, std::string(1, key));
  ++entry.column;
  screen::moveToShowingCursor(video, entry.row, entry.column);
}

// The keys of one entry, until Enter, a full field or a key that completes it.
FieldEntry typedEntry(core::ProgramContext& ctx, FieldKind kind, const std::string& letters,
                      int row, int column) {
  FieldEntry entry{{}, row, column};
  for (;;) {
    platform::KeyEvent event = core::waitForOperator(ctx);
    // An event without a character becomes '\0', which no field accepts, so such a key gets the
    // two beeps of a refused one.
    char key = event.ch == 0 ? '\0' : upperKey(event.ch);
    const bool accepted =
        key != '\0' && !isBackspace(key) && key != 13 && acceptsKey(kind, key, letters);
    if (isBackspace(key)) {
      eraseLastKey(ctx, entry);
    } else if (accepted) {
      typeKey(ctx, kind, entry, key);
    } else if (key != 13) {
      ctx.machine.beep();
      ctx.machine.beep();
    }
    ctx.cursorColumn = entry.column;
    // Evaluated after the key has been added or erased, so the length test sees the updated
    // answer.
    const bool ends = key == 13 || static_cast<int>(entry.answer.size()) >= maxLength(kind) ||
                      endsEntry(kind, key, entry.answer, letters);
    // The key that ends the entry is heard in the answer, said next.
    if (!ends && key != '\0' && !isBackspace(key) && acceptsKey(kind, key, letters))
      ctx.announcer.sayTyped(std::string(1, key));
    if (ends) return entry;
  }
}

}  // namespace

// Starts at the context's cursor position and returns to it for each new attempt. The loop is left
// with an accepted answer or with an empty one, which callers take as no choice.
FieldAnswer readField(core::ProgramContext& ctx, FieldKind kind, std::string_view choiceLetters) {
  platform::Video& video = ctx.video();
  screen::setEmphasisColour(video, ctx.screen);
  const int row = ctx.cursorRow;
  const int startColumn = ctx.cursorColumn;
  const std::string letters(choiceLetters);

  for (;;) {
    ctx.machine.beep();
    ctx.cursorColumn = startColumn;
    ctx.cursorVisible = true;
    screen::moveToShowingCursor(video, row, startColumn);
    const FieldEntry entry = typedEntry(ctx, kind, letters, row, startColumn);
    // An empty entry skips checkField, so its cases need not handle a blank answer.
    if (entry.answer.empty()) {
      ctx.cursorVisible = false;
      return {};
    }
    ctx.announcer.say(entry.answer);
    // The channel text is fetched after typing has ended, so M means the channel in the radio
    // status at that moment.
    FieldCheck check = checkField(kind, entry.answer, letters, ctx.radioStatus.channelText());
    if (check.error) {
      showFieldError(ctx, row, startColumn, entry.column);
      ctx.cursorColumn = startColumn;
      continue;
    }
    ctx.cursorVisible = false;
    // An answer without an offset reports 0 here, so a caller must look at the answer text to tell
    // a choice letter from a typed zero.
    return FieldAnswer{check.answer, check.offset.value_or(0)};
  }
}

}  // namespace commands
