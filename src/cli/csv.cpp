// SPDX-License-Identifier: MIT
// Reading and writing comma-separated values.
#include "cli/csv.h"

namespace titralon::cli {

namespace {
[[noreturn]] void notCsv(std::size_t row, std::string_view why) {
  throw CsvError{"row " + std::to_string(row) + ": " + std::string(why)};
}
}  // namespace

CsvTable parseCsv(std::string_view text) {
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
  CsvTable table;
  std::vector<std::string> row;
  std::string field;
  bool quoted = false;  // the field was in quotes: "" is a field, not an empty line
  // Ends the record at a line end or the end of the text; an empty line
  // holds no field at all and is skipped.
  const auto endRow = [&] {
    if (!row.empty() || !field.empty() || quoted) {
      row.push_back(std::move(field));
      table.rows.push_back(std::move(row));
    }
    row.clear();
    field.clear();
    quoted = false;
  };
  std::size_t i = 0;
  while (i < text.size()) {
    const char c = text[i];
    const std::size_t rowNumber = table.rows.size() + 1;
    if (c == '\0') notCsv(rowNumber, "a NUL byte");
    if (c == ',') {
      row.push_back(std::move(field));
      field.clear();
      quoted = false;
      ++i;
    } else if (c == '\r' || c == '\n') {
      i += c == '\r' && i + 1 < text.size() && text[i + 1] == '\n' ? 2 : 1;
      endRow();
    } else if (quoted) {
      notCsv(rowNumber, "text after the closing quote of a field");
    } else if (c == '"') {
      if (!field.empty()) notCsv(rowNumber, "a quote inside a field that is not quoted");
      for (++i;; ++i) {
        if (i == text.size()) notCsv(rowNumber, "a quoted field that is never closed");
        if (text[i] == '\0') notCsv(rowNumber, "a NUL byte");
        if (text[i] != '"') {
          field += text[i];
        } else if (i + 1 < text.size() && text[i + 1] == '"') {
          field += '"';
          ++i;
        } else {
          break;
        }
      }
      ++i;
      quoted = true;
    } else {
      field += c;
      ++i;
    }
  }
  endRow();
  return table;
}

void appendCsvField(std::string& out, std::string_view field) {
  if (field.find_first_of(",\"\r\n") == std::string_view::npos) {
    out.append(field);
    return;
  }
  out += '"';
  for (char c : field) {
    if (c == '"') out += '"';
    out += c;
  }
  out += '"';
}

}  // namespace titralon::cli
