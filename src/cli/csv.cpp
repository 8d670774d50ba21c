// SPDX-License-Identifier: MIT
// Reading and writing comma-separated values.
#include "cli/csv.h"

namespace titralon::cli {

namespace {
[[noreturn]] void notCsv(std::size_t row, std::string_view why) {
  throw CsvError{"row " + std::to_string(row) + ": " + std::string(why)};
}
}  // namespace

CsvReader::CsvReader(std::string_view text) : text_(text) {
  if (text_.starts_with("\xEF\xBB\xBF")) text_.remove_prefix(3);
}

bool CsvReader::next(std::vector<std::string>& row) {
  row.clear();
  std::string field;
  bool quoted = false;  // the field was in quotes: "" is a field, not an empty line
  // Ends the record at a line end or the end of the text; an empty line
  // holds no field at all and is skipped. True when a record ended.
  const auto endRow = [&] {
    if (row.empty() && field.empty() && !quoted) return false;
    row.push_back(std::move(field));
    ++rows_;
    return true;
  };
  const std::string_view text = text_;
  std::size_t& i = at_;
  while (i < text.size()) {
    const char c = text[i];
    const std::size_t rowNumber = rows_ + 1;
    if (c == '\0') notCsv(rowNumber, "a NUL byte");
    if (c == ',') {
      row.push_back(std::move(field));
      field.clear();
      quoted = false;
      ++i;
    } else if (c == '\r' || c == '\n') {
      i += c == '\r' && i + 1 < text.size() && text[i + 1] == '\n' ? 2 : 1;
      if (endRow()) return true;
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
  return endRow();
}

CsvTable parseCsv(std::string_view text) {
  CsvTable table;
  CsvReader reader(text);
  std::vector<std::string> row;
  while (reader.next(row)) table.rows.push_back(row);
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
