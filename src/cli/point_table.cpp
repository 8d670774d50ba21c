// SPDX-License-Identifier: MIT
// Reading measured points strictly, in double.
#include "cli/point_table.h"

#include <charconv>
#include <cmath>
#include <system_error>

#include "cli/input_lines.h"
#include "cli/output.h"
#include "points/point_set.h"

namespace titralon::cli {

namespace {

// Reads lines of text into columns of doubles. readPointTable lets the first line that is not
// skipped settle the shape of the input: a header, the count of a data-point file, or an ordinary
// row. For a data-point file it hands the same InputLines to readPointFile, which consumes the
// rest. numberOfToken alone decides what counts as a number, for that choice and for the values.
// Errors leave through failInput, which does not return, so a partly filled table never reaches
// the caller.
bool isSeparator(char c) {
  return c == ' ' || c == '\t' || c == ',';
}

// The tokens of a line: runs of characters between blanks, commas and tabs.
std::vector<std::string_view> tokensOf(std::string_view line) {
  // The tokens are views into the caller's line, so they are valid only until that string is
  // changed, for example by the next read. Neighbouring separators collapse: "1,,2" gives two
  // tokens, not three.
  std::vector<std::string_view> tokens;
  std::size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && isSeparator(line[i])) ++i;
    const std::size_t start = i;
    while (i < line.size() && !isSeparator(line[i])) ++i;
    if (i > start) tokens.push_back(line.substr(start, i - start));
  }
  return tokens;
}

std::string_view trimmed(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

// The names of a header line: fields between commas or tabs when it holds
// any (a spreadsheet's "Conc. (mg/L),Signal"), else words between blanks.
std::vector<std::string> labelsOf(std::string_view line) {
  const bool delimited = line.find_first_of(",\t") != std::string_view::npos;
  std::vector<std::string> labels;
  if (!delimited) {
    for (std::string_view t : tokensOf(line)) labels.emplace_back(t);
    return labels;
  }
  // Unlike tokensOf, this path keeps empty fields, so that names stay in step with their columns:
  // "a,,b" gives three labels, the middle one empty, and a trailing comma adds an empty last one.
  std::size_t start = 0;
  for (;;) {
    const std::size_t end = line.find_first_of(",\t", start);
    std::string_view field = trimmed(
        line.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
    // The size check keeps a lone quote character from serving as both the opening and the closing
    // quote, which would make size() - 2 wrap around.
    if (field.size() >= 2 && field.front() == '"' && field.back() == '"')
      field = field.substr(1, field.size() - 2);
    labels.emplace_back(field);
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  return labels;
}

std::string quoted(std::string_view token) {
  return "'" + std::string(token) + "'";
}

[[noreturn]] void failLine(std::size_t line, const std::string& what) {
  failInput("line " + std::to_string(line) + ": " + what);
}

double numberOnLine(std::string_view token, std::size_t line) {
  const std::optional<double> value = numberOfToken(token);
  if (!value) failLine(line, quoted(token) + " is not a number");
  return *value;
}

// The rest of a data-point file: the numbers one after the other.
void readPointFile(InputLines& lines, std::string& line, double count, std::size_t firstLine,
                   bool headerValues, PointTable& table) {
  // Checked while the count is still a double, so that a huge value never reaches the conversion
  // to float below. A negative count passes here; the max with 0 keeps a negative result from
  // turning into an enormous size_t.
  if (count > points::kMaxPoints)
    failInput("more than " + std::to_string(points::kMaxPoints) + " points");
  const auto n =
      static_cast<std::size_t>(std::max(0, points::pointsVisited(static_cast<float>(count))));
  // One flat run x0, y0, x1, y1 and so on; line breaks in the file carry no meaning here.
  std::vector<double> values;
  while (lines.next(line)) {
    if (isSkippedLine(line)) continue;
    for (std::string_view t : tokensOf(line)) {
      const double v = numberOnLine(t, lines.lineNumber());
      // Tested before the value is stored, so the error names the first surplus token: with n = 2
      // the fifth number fails.
      if (values.size() == 2 * n)
        failLine(lines.lineNumber(),
                 quoted(t) + ": more values than the count of line " + std::to_string(firstLine) +
                     " announces" +
                     (headerValues ? " (a first line of three numbers is a data-point file's "
                                     "count and two header values; with --sd, x, y and sd)"
                                   : ""));
      values.push_back(v);
    }
  }
  // The loop never lets the size go above 2 * n, so only a shortfall is left to test. With n = 0
  // an input that ends here is accepted and gives no points.
  if (values.size() < 2 * n) failInput("the file ends before all its data are read");
  table.pointFile = true;
  // Writes columns 0 and 1 directly; readPointTable calls this only when exactly two columns were
  // asked for.
  for (std::size_t i = 0; i < n; ++i) {
    table.columns[0].push_back(values[2 * i]);
    table.columns[1].push_back(values[2 * i + 1]);
  }
}

}  // namespace

std::optional<double> numberOfToken(std::string_view token) {
  // std::from_chars does not accept a leading plus sign, so it is dropped first.
  if (!token.empty() && token.front() == '+') token.remove_prefix(1);
  if (token.empty() || !(token.front() == '-' || token.front() == '.' ||
                         (token.front() >= '0' && token.front() <= '9')))
    return std::nullopt;
  double value = 0.0;
  const char* end = token.data() + token.size();
  const auto [ptr, ec] = std::from_chars(token.data(), end, value, std::chars_format::general);
  // The pointer test rejects a token that is read only in part: "1.2.3" stops after "1.2". The
  // finite test is needed for "-inf", which gets past the check of the first character and which
  // from_chars accepts.
  if (ec != std::errc() || ptr != end || !std::isfinite(value)) return std::nullopt;
  return value;
}

PointTable readPointTable(std::istream& in, std::size_t columns) {
  PointTable table;
  // The columns exist before any row is read, so an input with no rows still returns the number
  // asked for, each empty.
  table.columns.assign(columns, {});
  InputLines lines(in);
  std::string line;
  bool first = true;
  while (lines.next(line)) {
    if (isSkippedLine(line)) continue;
    const std::size_t number = lines.lineNumber();
    const std::vector<std::string_view> tokens = tokensOf(line);
    // A line of separators alone (",," from a spreadsheet's empty row).
    if (tokens.empty())
      failLine(number, quoted(trimmed(line)) + ": no values where " + std::to_string(columns) +
                           " are asked for");
    std::size_t numbers = 0;
    for (std::string_view t : tokens) numbers += numberOfToken(t).has_value() ? 1 : 0;
    if (first) {
      // Cleared before the header test, so a line after a header is always a row: below a header,
      // a single number is a value of a one-column table and not a count.
      first = false;
      if (numbers == 0) {
        table.labels = labelsOf(line);
        continue;
      }
      if (numbers < tokens.size()) {
        for (std::string_view t : tokens)
          if (!numberOfToken(t))
            failLine(number, quoted(t) + " is not a number, and a header line holds no numbers");
      }
      // Three numbers are ambiguous: with columns = 3 they are the first row, with columns = 2 the
      // line "5 0 0" announces 5 points.
      if (tokens.size() == 1 || (tokens.size() == 3 && columns != 3)) {
        if (columns != 2)
          failLine(number, quoted(tokens[0]) +
                               ": a data-point file of the screens holds two "
                               "columns, and " +
                               std::to_string(columns) + " are asked for");
        // The count goes in by value because readPointFile reads further lines into the same
        // string, after which the tokens no longer point at valid text.
        readPointFile(lines, line, *numberOfToken(tokens[0]), number, tokens.size() == 3, table);
        return table;
      }
    }
    // Values are converted before their number is checked, so "1 abc 3" for two columns is
    // reported for "abc" rather than for having three values.
    for (std::size_t c = 0; c < tokens.size() && c < columns; ++c)
      table.columns[c].push_back(numberOnLine(tokens[c], number));
    if (tokens.size() != columns) {
      const std::string what = std::to_string(tokens.size()) +
                               (tokens.size() == 1 ? " value where " : " values where ") +
                               std::to_string(columns) + " are asked for";
      // Names the first token too many, or the last one present when the row is short; tokens is
      // not empty here, so back() is valid.
      failLine(number,
               quoted(tokens.size() > columns ? tokens[columns] : tokens.back()) + ": " + what);
    }
  }
  return table;
}

}  // namespace titralon::cli
