// SPDX-License-Identifier: MIT
// The strict point reader of `fit` on any bytes: either it names the line
// (or the count) that does not fit, or every column holds one finite number
// a point.

#include <cmath>
#include <sstream>
#include <string>

#include "cli/output.h"
#include "cli/point_table.h"
#include "fuzz_support.h"

namespace cli = titralon::cli;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  titralon::fuzz::Bytes in(data, size);
  const std::size_t columns = 2 + in.take() % 3;
  std::istringstream text{std::string(in.rest())};
  cli::PointTable table;
  try {
    table = cli::readPointTable(text, columns);
  } catch (const cli::InputError& e) {
    FUZZ_CHECK(e.message.starts_with("line ") || e.message == "more than 25 points" ||
                   e.message == "the file ends before all its data are read",
               "an error that names no line: " + e.message);
    return 0;
  }
  FUZZ_CHECK(table.columns.size() == columns, "not the columns asked for");
  for (const std::vector<double>& column : table.columns) {
    FUZZ_CHECK(column.size() == table.size(), "columns of different lengths");
    for (const double v : column) FUZZ_CHECK(std::isfinite(v), "a value that is not finite");
  }
  FUZZ_CHECK(!table.pointFile || columns == 2, "a data-point file read into other columns");
  return 0;
}
