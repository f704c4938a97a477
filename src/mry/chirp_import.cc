/*
 * Streams CSV text through readCsvRows into a callback that builds one record for each sound
 * channel row. The first row that is neither comment nor blank is taken as the header and settles
 * where the known columns sit; the rows after it are read by those places. A row is checked field
 * by field to its end, so it can add several faults, and its record is stored only if it added
 * none. The column places must be set before a channel row is read, because field access
 * dereferences them.
 */
#include "mry/chirp_import.h"

#include <array>
#include <cctype>
#include <optional>

#include "mry/channel.h"
#include "mry/frequency_text.h"
#include "mry/mode_names.h"
#include "radio/frequency.h"

namespace mry {

namespace {

// A memory file holds tens of hertz: the radio's highest frequency it can store.
constexpr std::int64_t kLowestHertz = radio::kLowestHz;
// Integer division drops the last digit, so the limit lies on a 10 Hz step itself: 29999999 would
// become 29999990.
constexpr std::int64_t kHighestHertz = radio::kHighestHz / 10 * 10;

// Indexes both kColumns and place_, so the order here must match the rows of kColumns.
enum Column { kLocation, kFrequency, kMode, kSkip, kColumnCount };

struct ColumnName {
  std::string_view name;
  bool needed;
};

constexpr std::array<ColumnName, kColumnCount> kColumns{{
    {"Location", true},
    {"Frequency", true},
    {"Mode", true},
    {"Skip", false},
}};

std::string trimmed(std::string_view s) {
  std::size_t first = s.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  std::size_t last = s.find_last_not_of(" \t");
  return std::string(s.substr(first, last - first + 1));
}

bool sameIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    // tolower is undefined for negative values, which a plain char can hold for bytes above 0x7F;
    // hence the casts.
    if (std::tolower(static_cast<unsigned char>(a[i])) !=
        std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  }
  return true;
}

// Looks at the raw field, so a blank before the "#" makes the row an ordinary one.
bool isComment(const CsvRow& row) { return !row.fields.empty() && row.fields[0].starts_with('#'); }

bool isBlank(const CsvRow& row) {
  for (const std::string& field : row.fields) {
    if (!trimmed(field).empty()) return false;
  }
  return true;
}

// A field quoted for a message, cut so one line stays readable.
std::string quoted(std::string_view field) {
  std::string text = trimmed(field);
  if (text.size() > 24) text = text.substr(0, 21) + "...";
  return "\"" + text + "\"";
}

// A whole number of at most a few digits, blanks around it allowed.
std::optional<int> smallNumberOf(std::string_view field) {
  std::string text = trimmed(field);
  if (text.starts_with('+')) text.erase(0, 1);
  // Six digits keep n below 1000000, so the sum cannot overflow an int. Leading zeros count
  // towards the six.
  if (text.empty() || text.size() > 6) return std::nullopt;
  int n = 0;
  for (char c : text) {
    if (!std::isdigit(static_cast<unsigned char>(c))) return std::nullopt;
    n = n * 10 + (c - '0');
  }
  return n;
}

// Good for one run: the result is moved out at the end, and the column places and first lines are
// not reset.
class Importer {
 public:
  ImportResult run(std::string_view text) {
    for (int n = 0; n < static_cast<int>(files::kMemoryCount); ++n) {
      result_.records[n] = emptyRecord(n);
    }
    // Row by row, so a long list costs no more than its text. After a bad header the
    // rows are still read to report a fault of the text itself.
    bool headerSeen = false, headerBad = false;
    std::optional<CsvFault> textFault = readCsvRows(text, [&](const CsvRow& row) {
      // Tested before the header check, so comments and blank rows may stand above the header as
      // well as below it.
      if (headerBad || isComment(row) || isBlank(row)) return true;
      if (!headerSeen) {
        headerSeen = true;
        headerBad = !readHeader(row);
        return true;
      }
      readChannelRow(row);
      // Returning false ends the reading once the fault list is full.
      return !full();
    });
    if (textFault && !full()) fault(textFault->place, "not a CSV: " + textFault->message);
    // A text fault met before the header has already been reported, so this would only add a
    // second fault for the same cause.
    if (!headerSeen && !textFault) {
      fault({1, 0}, "not a CSV: no header row (Location,Name,Frequency,...)");
    }
    return std::move(result_);
  }

 private:
  bool full() const { return result_.faults.size() >= kMaxImportFaults; }

  void fault(TextPlace place, std::string message) {
    if (full()) return;
    // The last slot goes to the notice, so at most 99 faults of the list itself are kept.
    if (result_.faults.size() + 1 == kMaxImportFaults) {
      result_.faults.push_back({place, "too many faults; the rest of the list was not read"});
      return;
    }
    result_.faults.push_back({place, std::move(message)});
  }

  bool readHeader(const CsvRow& row) {
    bool sound = true;
    for (std::size_t i = 0; i < row.fields.size(); ++i) {
      std::string name = trimmed(row.fields[i]);
      for (std::size_t c = 0; c < kColumnCount; ++c) {
        if (!sameIgnoringCase(name, kColumns[c].name)) continue;
        // The first column of a name keeps its place; the fault points at the repeat.
        if (place_[c]) {
          fault({row.line, i + 1}, "a second " + std::string(kColumns[c].name) + " column");
          sound = false;
        } else {
          place_[c] = i;
        }
      }
    }
    std::string missing;
    for (std::size_t c = 0; c < kColumnCount; ++c) {
      if (kColumns[c].needed && !place_[c]) {
        missing += (missing.empty() ? "" : ", ") + std::string(kColumns[c].name);
      }
    }
    if (!missing.empty()) {
      std::string hint;
      // With other separators the whole header arrives as one field, such as
      // "Location;Frequency;Mode", which tells this case from a header that merely lacks a column.
      if (row.fields.size() == 1 && row.fields[0].find_first_of(";\t") != std::string::npos) {
        hint = " (its columns are not separated by commas)";
      }
      fault({row.line, 0}, "no " + missing + " column in the header row" + hint +
                               "; a CHIRP list starts Location,Name,Frequency,...");
      sound = false;
    }
    return sound;
  }

  std::string_view field(const CsvRow& row, Column c) const {
    // The column must have a place. A sound header ensures that for the needed ones; callers test
    // kSkip first.
    std::size_t i = *place_[c];
    // The view points into row and lasts no longer than it does. Rows shorter than the header read
    // as empty here.
    return i < row.fields.size() ? std::string_view(row.fields[i]) : std::string_view{};
  }

  TextPlace placeOf(const CsvRow& row, Column c) const { return {row.line, *place_[c] + 1}; }

  void readChannelRow(const CsvRow& row) {
    Channel channel;
    bool sound = true;
    // Notes the fault and lets the checks go on, so the row's other fields are still examined.
    auto refuse = [&](Column c, std::string message) {
      fault(placeOf(row, c), std::move(message));
      sound = false;
    };

    ParsedFrequency frequency = parseListFrequency(field(row, kFrequency));
    // Leaves before location and mode are looked at, so an unused row may lack both and does not
    // claim its location.
    if (frequency.reading == FrequencyReading::ok && frequency.hertz == 0) return;
    if (frequency.reading == FrequencyReading::unreadable) {
      refuse(kFrequency, "unreadable frequency " + quoted(field(row, kFrequency)));
    } else if (frequency.hertz < kLowestHertz || frequency.hertz > kHighestHertz) {
      refuse(kFrequency, "frequency " + megahertzText(frequency.hertz) +
                             " MHz is out of the radio's range, 0.03 to 29.99999 MHz");
    } else if (frequency.reading == FrequencyReading::finerThanHertz || frequency.hertz % 10 != 0) {
      // 7.050005 is 7050005 Hz, not a multiple of 10. 7.0500001 is cut to 7050000 Hz, which is
      // one, and is caught by its reading instead.
      refuse(kFrequency, "frequency " + quoted(field(row, kFrequency)) +
                             " is finer than the radio's 10 Hz steps");
    }
    channel.hertz = frequency.hertz;

    std::string_view location = field(row, kLocation);
    auto number = smallNumberOf(location);
    if (trimmed(location).empty()) {
      refuse(kLocation, "no location");
    } else if (!number) {
      refuse(kLocation, "unreadable location " + quoted(location));
    } else if (*number >= static_cast<int>(files::kMemoryCount)) {
      refuse(kLocation, "location " + std::to_string(*number) +
                            " is over 39; the radio's channels are 0 to 39");
    } else if (firstLine_[*number] != 0) {
      refuse(kLocation, "location " + std::to_string(*number) + " again (first on line " +
                            std::to_string(firstLine_[*number]) + ")");
    } else {
      // Claimed even when another field of the row is refused, so a later row with the same number
      // is still reported as a repeat.
      firstLine_[*number] = row.line;
      channel.number = *number;
    }

    std::string_view mode = field(row, kMode);
    auto recordMode = recordModeOfListMode(mode);
    if (trimmed(mode).empty()) {
      refuse(kMode, "no mode");
    } else if (!recordMode) {
      refuse(kMode, "unknown mode " + quoted(mode) + "; the radio's are " + listModeNames());
    } else {
      channel.mode = *recordMode;
    }

    // Skip is the one column that may have no place. Empty and "P" are accepted and leave
    // lockedOut untouched.
    if (place_[kSkip]) {
      std::string skip = trimmed(field(row, kSkip));
      if (sameIgnoringCase(skip, "S")) {
        channel.lockedOut = true;
      } else if (!skip.empty() && !sameIgnoringCase(skip, "P")) {
        refuse(kSkip, "unknown skip value " + quoted(skip) + "; S locks a channel out");
      }
    }

    if (sound) result_.records[channel.number] = recordOf(channel);
  }

  ImportResult result_;
  // Field index from 0 for each Column; empty while the header has not named it.
  std::array<std::optional<std::size_t>, kColumnCount> place_{};
  // Line that first used each location. Lines count from 1, so 0 means not used yet.
  std::array<std::size_t, files::kMemoryCount> firstLine_{};
};

}  // namespace

ImportResult importChirpCsv(std::string_view text) { return Importer().run(text); }

}  // namespace mry
