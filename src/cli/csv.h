// SPDX-License-Identifier: MIT
#pragma once

// Comma-separated values as RFC 4180 writes them.

#include <string>
#include <string_view>
#include <vector>

namespace titralon::cli {

struct CsvTable {
  std::vector<std::vector<std::string>> rows;  // the header first
};

struct CsvError {
  std::string message;  // "row 3: a quote inside a field that is not quoted"
};

// Reads the text as RFC 4180: records ended by CR LF (or LF), fields
// separated by commas, a field in double quotes may hold commas, line ends
// and doubled quotes. A UTF-8 byte order mark at the start is skipped, and
// so are empty lines. Throws CsvError for a text that is not CSV: a quote
// inside a field that is not quoted, anything but a comma or a line end
// after a closing quote, a quote left open at the end, a NUL byte.
CsvTable parseCsv(std::string_view text);

// The records of a CSV text one at a time, under the rules of parseCsv, so
// that a large text is never held as a table.
class CsvReader {
 public:
  explicit CsvReader(std::string_view text);
  // The next record into `row`; false after the last. Throws CsvError.
  bool next(std::vector<std::string>& row);
  // How many records were read so far: the number of the last one.
  std::size_t rowNumber() const { return rows_; }

 private:
  std::string_view text_;
  std::size_t at_ = 0;
  std::size_t rows_ = 0;
};

// Appends the field as RFC 4180 writes it: in double quotes (doubled inside)
// when it holds a comma, a quote, a CR or an LF, else as it is.
void appendCsvField(std::string& out, std::string_view field);

}  // namespace titralon::cli
