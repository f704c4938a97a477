/*
 * Splits text into rows in a single pass, checking UTF-8 as it copies. Reader keeps one position
 * and one line count: readRow gathers fields through readField, which leaves the position on the
 * comma or line end that follows, and then hands the finished row to the taker. The first fault,
 * or a taker returning false, ends the loop. A row in which a fault occurs is not handed on.
 */
#include "mry/csv_reader.h"

namespace mry {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// Length of the UTF-8 sequence that starts text, or 0 when it is not one.
std::size_t utf8Length(std::string_view text) {
  auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  // Reads the first byte unchecked, so text must not be empty.
  unsigned char lead = byte(0);
  if (lead < 0x80) return 1;
  // Leads from 0x80 to 0xC1 give 0: they are continuation bytes, or 0xC0 and 0xC1, which could
  // only begin overlong forms.
  std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 ? 2 : 0;
  if (length == 0 || lead > 0xF4 || text.size() < length) return 0;
  for (std::size_t i = 1; i < length; ++i) {
    if ((byte(i) & 0xC0) != 0x80) return 0;
  }
  // Overlong forms, surrogates and code points past U+10FFFF.
  if (lead == 0xE0 && byte(1) < 0xA0) return 0;
  if (lead == 0xED && byte(1) >= 0xA0) return 0;
  if (lead == 0xF0 && byte(1) < 0x90) return 0;
  // 0xF4 0x90 would begin U+110000, one past the last code point.
  if (lead == 0xF4 && byte(1) >= 0x90) return 0;
  return length;
}

std::string hexByte(unsigned char c) {
  constexpr char kDigits[] = "0123456789ABCDEF";
  return std::string("0x") + kDigits[c >> 4] + kDigits[c & 15];
}

// Holds the text as a view and the taker by reference, so both must outlive it.
class Reader {
 public:
  Reader(std::string_view text, const CsvRowTaker& take) : text_(text), take_(take) {
    if (text_.substr(0, kByteOrderMark.size()) == kByteOrderMark) {
      text_.remove_prefix(kByteOrderMark.size());
    }
  }

  std::optional<CsvFault> read() {
    while (!fault_ && !stopped_ && at_ < text_.size()) readRow();
    return std::move(fault_);
  }

 private:
  bool atLineEnd() const { return text_[at_] == '\n' || text_[at_] == '\r'; }

  // Steps over one line end (CR LF counts as one).
  void skipLineEnd() {
    if (text_[at_] == '\r' && at_ + 1 < text_.size() && text_[at_ + 1] == '\n') ++at_;
    ++at_;
    ++line_;
  }

  void fail(std::size_t column, std::string message) {
    fault_ = CsvFault{{line_, column}, std::move(message)};
  }

  // Copies one character (a whole UTF-8 sequence) into field; false on a fault.
  bool takeCharacter(std::string& field, std::size_t column) {
    if (text_[at_] == '\0') {
      fail(column, "a NUL byte: this is not a text file");
      return false;
    }
    std::size_t length = utf8Length(text_.substr(at_));
    if (length == 0) {
      fail(column, "byte " + hexByte(static_cast<unsigned char>(text_[at_])) +
                       " is not UTF-8 text; save the list as UTF-8");
      return false;
    }
    field.append(text_.substr(at_, length));
    at_ += length;
    return true;
  }

  void readRow() {
    CsvRow row;
    // Taken before the fields are read, since line ends inside quotes move line_ on.
    row.line = line_;
    if (atLineEnd()) {  // a blank line
      skipLineEnd();
      return;
    }
    while (true) {
      std::string field;
      std::size_t column = row.fields.size() + 1;
      if (!readField(field, column)) return;
      row.fields.push_back(std::move(field));
      if (at_ >= text_.size()) break;
      if (atLineEnd()) {
        skipLineEnd();
        break;
      }
      ++at_;  // the comma
      // A comma that ends the text still has an empty field after it. Going round again would make
      // readField look past the end.
      if (at_ >= text_.size()) {
        row.fields.emplace_back();
        break;
      }
    }
    stopped_ = !take_(row);
  }

  // Reads up to the next comma or line end, leaving at_ on it.
  bool readField(std::string& field, std::size_t column) {
    // A quote counts only as the first character of a field; later in an unquoted field it is
    // copied like any other.
    if (text_[at_] != '"') {
      while (at_ < text_.size() && text_[at_] != ',' && !atLineEnd()) {
        if (!takeCharacter(field, column)) return false;
      }
      return true;
    }
    std::size_t openedOn = line_;
    ++at_;
    while (true) {
      if (at_ >= text_.size()) {
        // By now line_ is that of the end of the text; the fault belongs where the quote was
        // opened.
        line_ = openedOn;
        fail(column, "a quoted field is never closed");
        return false;
      }
      if (text_[at_] == '"') {
        // A doubled quote stands for one and must be tested before a single quote is taken as the
        // closing one.
        if (at_ + 1 < text_.size() && text_[at_ + 1] == '"') {
          field += '"';
          at_ += 2;
          continue;
        }
        ++at_;
        break;
      }
      if (atLineEnd()) {
        // A line end inside quotes belongs to the field; keep it as LF.
        field += '\n';
        skipLineEnd();
        continue;
      }
      if (!takeCharacter(field, column)) return false;
    }
    if (at_ < text_.size() && text_[at_] != ',' && !atLineEnd()) {
      fail(column, "characters after the closing quote of a field");
      return false;
    }
    return true;
  }

  std::string_view text_;
  std::size_t at_ = 0;
  std::size_t line_ = 1;
  const CsvRowTaker& take_;
  std::optional<CsvFault> fault_;
  bool stopped_ = false;
};

}  // namespace

std::optional<CsvFault> readCsvRows(std::string_view text, const CsvRowTaker& take) {
  return Reader(text, take).read();
}

CsvTable readCsv(std::string_view text) {
  CsvTable table;
  table.fault = readCsvRows(text, [&](const CsvRow& row) {
    table.rows.push_back(row);
    return true;
  });
  return table;
}

}  // namespace mry
