// SPDX-License-Identifier: MIT
#pragma once

// The results of a command's inputs, one after the other, in the chosen
// output form; a failed input gets a result of its own with its error.

#include <iosfwd>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "cli/record.h"
#include "shell/condition.h"

namespace titralon::cli {

// One input that failed: the message goes into its result and to standard
// error, and the other inputs are still computed.
struct InputError {
  std::string message;
};
[[noreturn]] void failInput(std::string message);

// The message for a condition raised by a calculation ("division by zero").
std::string conditionMessage(const ConditionError& e);

// Where a command writes: standard output and error (or streams of a test),
// and the output form chosen on the command line.
struct Streams {
  Format format = Format::Plain;
  std::istream& in;
  std::ostream& out;
  std::ostream& err;
  // Standard output is a terminal: CSV and JSON show control characters as
  // pictures too, as plain output and error lines always do.
  bool terminal = false;
};

// The results of one command, written in the order of the inputs:
//   plain  "label: value" lines, labels padded to one width, a blank line
//          between inputs; a group's fields indented under its label;
//   TSV    a header line of the columns, `error` last, then one line per
//          input (tab, line feed, carriage return and backslash in a value
//          are written \t, \n, \r and \\);
//   JSON   one object per input and line, keys in the order of the fields;
//   CSV    RFC 4180: a header line of the columns, then one record per
//          input, CR LF line ends; a failed input has no record (its
//          message goes to standard error), so the file stays a table.
// Every text comes out as UTF-8: a byte that is not part of a well-formed
// UTF-8 character is written as its code page 437 character, as the screens
// show it. No control character reaches a terminal: plain output and the
// error lines show C0 and C1 controls as the screens do (their pictures),
// TSV escapes them (\xHH beside \t, \n, \r), CSV and JSON keep them (JSON
// escaped) unless standard output is a terminal, which gets the pictures.
// A CSV cell that a spreadsheet would take for a formula gets an apostrophe
// before it (see guardedCell). Output is buffered and written in large pieces.
class Output {
 public:
  Output(const Streams& streams, std::string command);
  ~Output();
  Output(const Output&) = delete;
  Output& operator=(const Output&) = delete;

  // The TSV columns in order, without `error`, which always comes last. A
  // column names a top-level field, or a field of a group spread into columns.
  void setColumns(std::vector<std::string> columns);

  // Computes one input: `fill(record)` adds the input fields, computes (an
  // InputError or a raised condition stops it) and adds the results. After a
  // failure the fields added so far go out with the error, so add the inputs
  // first. `input` is the input as given, for the message on standard error.
  template <class Fill>
  void run(std::string_view input, Fill&& fill) {
    record_.clear();
    try {
      std::forward<Fill>(fill)(record_);
    } catch (const InputError& e) {
      writeError(input, e.message);
      return;
    } catch (const ConditionError& e) {
      writeError(input, conditionMessage(e));
      return;
    }
    write(record_, {});
  }

  // A fault of an input whose result still goes out (an ion asked for that
  // cannot be formed): the message goes to standard error, and the exit
  // status becomes 1.
  void warn(std::string_view input, std::string_view message);

  // Writes what is buffered (the TSV header even when there was no input)
  // and returns the exit status: 0 when every input worked, 1 when any failed.
  int finish();
  bool anyFailed() const { return failed_; }

 private:
  void writeError(std::string_view input, std::string_view message);
  void write(const Record& record, std::string_view error);
  void writePlain(const Record& record, std::string_view error);
  void writeTsv(const Record& record, std::string_view error);
  void writeJson(const Record& record, std::string_view error);
  void writeCsv(const Record& record);
  // A CSV cell's text: as it is, or with pictures for a terminal.
  void appendCsvText(std::string& out, std::string_view text) const;
  // The cell of a column: a top-level field, a group spread into columns,
  // or a group in one cell; null when the record has none.
  const Field* cellOf(const Record& record, const std::string& column, std::size_t& index) const;
  void header();
  void flushIfFull();
  void flush();

  Streams streams_;
  std::string command_;
  std::vector<std::string> columns_;
  Record record_;
  std::string out_;
  std::string err_;
  std::string scratch_;
  // writeTsv's fields that a column may name, and the place among them of
  // each column in the last record (with how many of them that map holds).
  std::vector<std::size_t> cells_;
  std::vector<std::size_t> columnFields_;
  std::vector<char> taken_;
  std::size_t mappedCells_ = 0;
  // Whether a column names a group spread into columns, by the group's name.
  bool isColumn(std::string_view name);
  std::vector<std::pair<std::string, bool>> groupNames_;
  std::size_t results_ = 0;
  bool headerWritten_ = false;
  bool failed_ = false;
  bool finished_ = false;
};

// Calls `each(input)` for every argument in order; the argument "-" stands for
// every line of the stream at that place (read by forEachLine: blank and '#'
// lines passed over).
template <class Each>
void forEachInput(const std::vector<std::string>& arguments, std::istream& in, Each&& each);

}  // namespace titralon::cli

#include "cli/input_lines.h"

template <class Each>
void titralon::cli::forEachInput(const std::vector<std::string>& arguments, std::istream& in,
                                 Each&& each) {
  for (const std::string& argument : arguments) {
    if (argument == "-") {
      forEachLine(in, each);
    } else {
      each(std::string_view(argument));
    }
  }
}
