// SPDX-License-Identifier: MIT
#pragma once

// The rows of a CSV text of compounds, read one at a time: what
// `compounds import` adds, checked row by row without ever holding the
// whole table.

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "cli/csv.h"
#include "shell/line_editor.h"

namespace titralon::compounds {
struct CompoundRecord;
}  // namespace titralon::compounds

namespace titralon::cli {

// The fifteen fields' names, in field order.
inline constexpr std::array<std::string_view, 15> kFieldNames = {
    "name",       "nickname", "formula", "mw",    "source", "notebook",      "location",   "mp",
    "bp_density", "uv_vis",   "h_nmr",   "c_nmr", "ms",     "supplementary", "literature",
};

// The most characters a field holds: one typed line.
inline constexpr std::size_t kFieldLength = kMaxLineCharacters;

// The rows of a CSV text after its header line, as compounds. The header
// names the fields in any order and in any case; the columns `file` and
// `number` (what an export writes) are passed over, and so is any other
// column when told to, else a column that names no field is an error.
class CompoundRows {
 public:
  // Reads the header line; throws CsvError for a text without one, a header
  // that names no field or one field twice, or a column that is no field.
  CompoundRows(std::string_view text, bool ignoreUnknown);

  // The next row's compound into `compound` (its fields all set); false
  // after the last row. Throws CsvError naming the row that does not make a
  // compound: a different number of fields, a field with a line break or
  // longer than a typed line.
  bool next(compounds::CompoundRecord& compound);

 private:
  CsvReader reader_;
  std::vector<std::string> header_;
  std::vector<int> fieldOf_;  // for each column, the field it fills (1-15), or 0
  std::vector<std::string> row_;
};

}  // namespace titralon::cli
