#pragma once
// Comma-separated text as channel lists and spreadsheets write it: fields in double
// quotes may hold commas, line ends and doubled quotes; lines end in CR LF, LF or CR; a
// byte-order mark at the start is dropped. Each row keeps the line it starts on, so a
// fault further on can be reported where the operator will look for it.

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace mry {

struct CsvRow {
  std::size_t line = 0;  // from 1
  std::vector<std::string> fields;
};

// Where a fault is: line from 1; column is the field's place in its row from 1, or 0 when
// the fault is the line's as a whole.
struct TextPlace {
  std::size_t line = 0;
  std::size_t column = 0;
};

struct CsvFault {
  TextPlace place;
  std::string message;
};

struct CsvTable {
  std::vector<CsvRow> rows;       // blank lines are left out
  std::optional<CsvFault> fault;  // set when the text is not comma-separated text at all
};

// Stops at the first fault: text that is not UTF-8, a NUL byte, a quote never closed, or
// characters after a closing quote. Rows before it are kept.
CsvTable readCsv(std::string_view text);

// The same rows one at a time, for a list too long to hold as a table: take sees each and
// returns false to stop the reading there. Returns the fault the reading stopped at.
using CsvRowTaker = std::function<bool(const CsvRow&)>;
std::optional<CsvFault> readCsvRows(std::string_view text, const CsvRowTaker& take);

}  // namespace mry
