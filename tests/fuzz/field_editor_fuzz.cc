// The field editor's rules on any answer: a checked answer is what its question asks for,
// and the frequency and offset conversions agree with an independent reading of the
// number, to the hertz.

#include <fuzzer/FuzzedDataProvider.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "commands/field_editor.h"
#include "support/fuzz_check.h"
#include "text/basic_text.h"

namespace {

using commands::FieldKind;
using fuzz::escaped;
using fuzz::require;

constexpr FieldKind kKinds[] = {FieldKind::TwoDigitNumber, FieldKind::Letter,
                                FieldKind::ChannelNumber,  FieldKind::ChoiceOrChannel,
                                FieldKind::Frequency,      FieldKind::OffsetOrChoice,
                                FieldKind::FileName,       FieldKind::ZeroToTen};

// The leading number of a text as the C library reads it (blanks, a sign, digits and
// one point), in long double: a second opinion on the editor's exact digits.
long double leadingNumber(const std::string& s) {
  std::size_t i = 0;
  while (i < s.size() && s[i] == ' ') ++i;
  std::string number;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) number += s[i++];
  bool point = false;
  for (; i < s.size(); ++i) {
    if (s[i] >= '0' && s[i] <= '9') {
      number += s[i];
    } else if (s[i] == '.' && !point) {
      point = true;
      number += '.';
    } else {
      break;
    }
  }
  if (number.find_first_of("0123456789") == std::string::npos) return 0;
  return std::strtold(number.c_str(), nullptr);
}

bool allDigits(const std::string& s) {
  return s.find_first_not_of("0123456789") == std::string::npos;
}

bool endsInK(const std::string& s) { return !s.empty() && s.back() == 'K'; }

// floor(x) when x is not within rounding error of an integer; nothing when it is.
bool sureFloor(long double x, long double& out) {
  long double nearest = std::round(x);
  if (std::fabs(x - nearest) < 1e-6L) return false;
  out = std::floor(x);
  return true;
}

void frequency(const std::string& answer, const commands::FieldCheck& check) {
  std::int64_t hz = commands::frequencyHertz(answer);
  long double expected = leadingNumber(answer) * (endsInK(answer) ? 1e3L : 1e6L);
  // A fraction of a hertz is dropped: toward zero.
  long double truncated = expected < 0 ? -std::floor(-expected) : std::floor(expected);
  // Within rounding error of a whole hertz the second opinion cannot tell which side it is.
  bool nearWhole = std::fabs(expected - std::round(expected)) < 1e-6L;
  long double error = std::fabs(static_cast<long double>(hz) - expected);
  if (std::fabs(expected) < 1e12L)
    require(nearWhole ? error < 1.0L + 1e-6L : static_cast<long double>(hz) == truncated,
            "a frequency answer converts to its hertz",
            [&] { return escaped(answer) + " gave " + std::to_string(hz); });
  if (check.error) {
    require(hz < 30'000 || hz > 29'999'999, "only a frequency out of range is refused",
            [&] { return escaped(answer); });
    return;
  }
  require(check.answer.size() == 11 && allDigits(check.answer),
          "an accepted frequency is eleven digits",
          [&] { return escaped(answer) + " -> " + escaped(check.answer); });
  require(text::integerValue(check.answer) == hz && hz >= 30'000 && hz <= 29'999'999,
          "an accepted frequency is its answer's, 30 kHz to 29.999999 MHz",
          [&] { return escaped(answer) + " -> " + escaped(check.answer); });
}

void offset(const std::string& answer, const commands::FieldCheck& check) {
  int units = commands::offsetUnits(answer);
  require(units >= -999 && units <= 999, "an offset stays within 9.99 kHz",
          [&] { return escaped(answer); });
  std::string number = endsInK(answer) ? answer.substr(0, answer.size() - 1) : answer;
  long double tens = leadingNumber(number) * (endsInK(answer) ? 100.0L : 0.1L);
  long double floored;
  if (std::fabs(tens) < 990 && sureFloor(tens, floored))
    require(units == static_cast<int>(floored),
            "an offset is its answer in 10 Hz steps, rounded down",
            [&] { return escaped(answer) + " gave " + std::to_string(units); });
  if (check.offset)
    require(*check.offset == units, "the checked offset is the answer's",
            [&] { return escaped(answer); });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider in(data, size);
  FieldKind kind = in.PickValueInArray(kKinds);
  std::string letters = text::upper(in.ConsumeRandomLengthString(8));
  std::string channel = in.ConsumeBytesAsString(2);
  std::string typed = in.ConsumeRemainingBytesAsString();

  // The answer as the editor builds it from keys: taken keys up to the field's length,
  // until a key that ends the entry.
  std::string answer;
  for (char c : typed) {
    char key = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    bool ends = commands::endsEntry(kind, key, answer, letters);
    if (commands::acceptsKey(kind, key, letters) &&
        answer.size() < static_cast<std::size_t>(commands::maxLength(kind)))
      answer += key;
    if (ends) break;
  }
  require(answer.size() <= static_cast<std::size_t>(commands::maxLength(kind)),
          "an answer keeps to its field");

  // Any text at all may reach the check (a typed answer is one of them).
  for (const std::string& a : {answer, text::upper(typed)}) {
    commands::FieldCheck check = commands::checkField(kind, a, letters, channel);
    switch (kind) {
      case FieldKind::Frequency: frequency(a, check); break;
      case FieldKind::OffsetOrChoice:
        if (!(a.size() == 1 && letters.find(a[0]) != std::string::npos)) offset(a, check);
        break;
      case FieldKind::ChannelNumber:
      case FieldKind::ChoiceOrChannel:
        if (!check.error)
          require(text::decimalValue(check.answer) <= 39, "an accepted channel is 39 or below",
                  [&] { return escaped(a) + " -> " + escaped(check.answer); });
        break;
      case FieldKind::ZeroToTen:
        if (!check.error) {
          auto v = text::integerValue(check.answer);
          require(v >= 0 && v <= 10, "an accepted setting is 0 to 10", [&] { return escaped(a); });
        }
        break;
      case FieldKind::TwoDigitNumber:
        if (a.size() == 1)
          require(check.answer == "0" + a, "one digit is made two", [&] { return escaped(a); });
        break;
      default: break;
    }
  }
  return 0;
}
