// SPDX-License-Identifier: MIT
#pragma once

// The strict reader of measured points for the command line: the values as
// typed, in double, and every line that does not fit named by its number.

#include <cstddef>
#include <istream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace titralon::cli {

// The points of a file: one column of values per column asked for, in the
// order of the file, and the column names of its header line, if it had one.
struct PointTable {
  std::vector<std::string> labels;           // empty without a header line
  std::vector<std::vector<double>> columns;  // columns[c][i]: point i's value in column c
  bool pointFile = false;                    // read in the screens' data-point format
  std::size_t size() const { return columns.empty() ? 0 : columns[0].size(); }
};

// A token as a finite double: decimal digits with an optional sign, point
// and exponent ("1.5", "-.5", "1E+07"); none for anything else ("1O",
// "1.2.3", "inf", a value beyond the range of double).
std::optional<double> numberOfToken(std::string_view token);

// Reads the lines of `in` (the byte-order mark skipped; LF, CR LF, lone CR;
// blank and '#' lines passed over):
// - a first line of the count alone, or of the count and two header values
//   when `columns` is not 3, is a data-point file as the screens save it: the
//   numbers follow one after the other, two per point, exactly as many as the
//   count announces (at most 25 points); the header values are not used;
// - otherwise a first line in which no token reads as a number is a header,
//   its tokens the column names (separated by commas or tabs when the line
//   holds any, else by blanks; quotes around a name dropped);
// - every other line holds exactly `columns` numbers, separated by blanks,
//   commas or tabs.
// Anything else fails the input (failInput) with the line's number and the
// token: nothing is read from a file that does not fit.
PointTable readPointTable(std::istream& in, std::size_t columns);

}  // namespace titralon::cli
