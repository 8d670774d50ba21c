// SPDX-License-Identifier: MIT
// The rows of a CSV text of compounds, read one at a time.
#include "cli/compound_rows.h"

#include <algorithm>

#include "cli/cell_text.h"
#include "compounds/compounds_file.h"
#include "shell/utf8.h"

namespace titralon::cli {

// Turns CSV text into compound records, one row per call. The constructor reads the header and
// works out which field each column fills; next() then uses that map to check a row and fill a
// record from it. The reader only moves forward, so another pass over the same text needs a new
// object, and the text must outlive the object because the reader keeps a view of it.
static_assert(kFieldNames.size() == compounds::kFieldCount);

namespace {

// The columns an export writes that are no field of a compound.
constexpr std::string_view kPlaceColumns[] = {"file", "number"};

// Changes ASCII letters only, whatever the locale, so the other bytes of a UTF-8 header pass
// through unaltered.
std::string lowerCase(std::string_view text) {
  std::string lower(text);
  for (char& c : lower)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return lower;
}

}  // namespace

CompoundRows::CompoundRows(std::string_view text, bool ignoreUnknown) : reader_(text) {
  if (!reader_.next(header_)) throw CsvError{"no header line"};
  fieldOf_.assign(header_.size(), 0);
  bool any = false;
  std::vector<std::string> unknown;
  for (std::size_t c = 0; c < header_.size(); ++c) {
    const std::string name = lowerCase(header_[c]);
    for (int n = 1; n <= compounds::kFieldCount; ++n) {
      if (name != kFieldNames[static_cast<std::size_t>(n - 1)]) continue;
      // Only the columns left of this one are searched, after case is folded: with the header
      // "MW,name,mw", column 2 finds field 4 already taken by column 0.
      if (std::find(fieldOf_.begin(), fieldOf_.begin() + static_cast<std::ptrdiff_t>(c), n) !=
          fieldOf_.begin() + static_cast<std::ptrdiff_t>(c))
        throw CsvError{"row 1: the column '" + header_[c] + "' twice"};
      fieldOf_[c] = n;
      any = true;
    }
    // Unknown names are gathered rather than thrown at once, so that one error can list them all;
    // their columns keep 0, which next() skips.
    if (fieldOf_[c] == 0 && std::find(std::begin(kPlaceColumns), std::end(kPlaceColumns), name) ==
                                std::end(kPlaceColumns))
      unknown.push_back("'" + header_[c] + "'");
  }
  if (!any) throw CsvError{"row 1: none of the columns name, nickname, formula, ... literature"};
  if (!unknown.empty() && !ignoreUnknown) {
    std::string list;
    for (const std::string& u : unknown) list += (list.empty() ? "" : ", ") + u;
    const bool one = unknown.size() == 1;
    throw CsvError{"row 1: " + std::string(one ? "a column that names" : "columns that name") +
                   " no field: " + list + " (--ignore-unknown passes " + (one ? "it" : "them") +
                   " over)"};
  }
}

bool CompoundRows::next(compounds::CompoundRecord& compound) {
  if (!reader_.next(row_)) return false;
  const std::string where = "row " + std::to_string(reader_.rowNumber()) + ": ";
  if (row_.size() != header_.size())
    throw CsvError{where + std::to_string(row_.size()) + " fields where the header has " +
                   std::to_string(header_.size())};
  // Callers reuse the record, so without this a field that has no column would keep the text it
  // held before.
  compound = compounds::CompoundRecord{};
  for (std::size_t c = 0; c < row_.size(); ++c) {
    if (fieldOf_[c] == 0) continue;
    std::string& value = row_[c];
    if (value.find_first_of("\r\n") != std::string::npos)
      throw CsvError{where + "the field '" + header_[c] + "' holds a line break"};
    if (utf8Length(value) > kFieldLength)
      throw CsvError{where + "the field '" + header_[c] + "' is longer than " +
                     std::to_string(kFieldLength) + " characters"};
    // The apostrophe an export puts before a text a spreadsheet would take
    // for a formula is taken away again.
    compound.field(fieldOf_[c]) = unguardedCell(value);
  }
  return true;
}

}  // namespace titralon::cli
