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

// Appends the field as RFC 4180 writes it: in double quotes (doubled inside)
// when it holds a comma, a quote, a CR or an LF, else as it is.
void appendCsvField(std::string& out, std::string_view field);

}  // namespace titralon::cli
