// SPDX-License-Identifier: MIT
// The CSV reader of the compounds import on any bytes: either it says which
// row is not CSV, or it gives rows that, written back field by field as the
// export writes them, read back as the very same rows.

#include <string>
#include <vector>

#include "cli/csv.h"
#include "fuzz_support.h"

namespace cli = titralon::cli;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  titralon::fuzz::Bytes in(data, size);
  cli::CsvTable table;
  try {
    table = cli::parseCsv(in.rest());
  } catch (const cli::CsvError& e) {
    FUZZ_CHECK(e.message.starts_with("row "), "an error that names no row: " + e.message);
    return 0;
  }
  // A byte order mark first, so that a first field that starts with one
  // keeps it; a row of one empty field in quotes, since an empty line is no row.
  std::string written = "\xEF\xBB\xBF";
  for (const std::vector<std::string>& row : table.rows) {
    FUZZ_CHECK(!row.empty(), "a row without fields");
    if (row.size() == 1 && row[0].empty()) written += "\"\"";
    for (std::size_t i = 0; i < row.size(); ++i) {
      if (i > 0) written += ',';
      cli::appendCsvField(written, row[i]);
    }
    written += "\r\n";
  }
  cli::CsvTable again;
  try {
    again = cli::parseCsv(written);
  } catch (const cli::CsvError& e) {
    FUZZ_CHECK(false, "rows written back are not CSV: " + e.message);
  }
  FUZZ_CHECK(again.rows == table.rows, "rows written back read as other rows");
  return 0;
}
