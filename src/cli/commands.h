// SPDX-License-Identifier: MIT
#pragma once

// The commands of the command line, each a face of the calculators of one
// area: it parses its arguments, calls the area's pure functions and writes
// one result per input through Output.
//
// Adding a command:
//  1. A file src/cli/<name>_command.cpp with a Declare function: it adds the
//     command's options and arguments to its CLI11 subcommand (binding them to
//     variables that the returned Run captures, for instance in a shared_ptr),
//     sets its usage text as the footer, and returns the Run that carries the
//     command out once they are parsed.
//  2. The Run makes an Output, sets its TSV columns (the field names in
//     order; `error` is always added last), and for each input calls
//     `output.run(input, [&](Record& r) { ... })`: add the input fields
//     first ("formula", as typed), then compute, then add the results. A bad
//     input calls failInput("unknown element 'Xx'"); a condition raised by a
//     calculation is reported the same way. The other inputs go on.
//  3. `-` as the input reads one input a line from streams.in: use
//     forEachLine(streams.in, ...) (cli/input_lines.h: the byte-order mark,
//     every line end, blank and `#` lines) and reuse what can be reused, since a batch
//     may hold a hundred thousand lines.
//  4. Return output.finish() (0, or 1 when any input failed). Throw
//     UsageError for arguments that do not fit (exit status 2, the command's
//     usage on standard error).
//  5. A row in kCommands (command_line.cpp), its lines in the help text of
//     help.cpp and in man/titralon.1, and an example in README.md.
// Field names are the JSON keys, the TSV headers and the plain labels:
// lower case with underscores (`average_mass`). Values a screen shows are
// written as the screen prints them (Record::number(name, screenNumber(v)));
// new quantities in double; a number left empty (not defined) is null in
// JSON. Fields that belong together (element to percent, one m/z per ion) are
// a group, Record::beginGroup ... endGroup: an object in JSON, and in TSV
// either columns of their own (Spread::Columns, each named in setColumns) or
// one cell of name=value pairs.

#include <functional>
#include <string>
#include <string_view>

#include "cli/output.h"

namespace CLI {
class App;
}

namespace titralon::cli {

// Arguments that do not fit the command: its usage goes to standard error
// and the exit status is 2.
struct UsageError {
  std::string message;
};

using Run = std::function<int(const Streams&)>;
using Declare = Run (*)(CLI::App& command);

struct CommandEntry {
  std::string_view name;
  std::string_view summary;
  Declare declare;
};

Run declareMass(CLI::App& command);
Run declareIsotopes(CLI::App& command);
Run declareConvert(CLI::App& command);
Run declareFit(CLI::App& command);
Run declareCompounds(CLI::App& command);

// Sets up a command of the line (done for every row of kCommands; a command
// with commands of its own calls it for each): options after the command
// reach the line's own (--json), -h and --help show the usage, which is the
// command's footer, written whole: command.footer(kUsage).
void prepare(CLI::App& command);

// A number as a screen prints it, without the sign position's blank:
// ".21696", "-1.5", "1.234568E+07".
std::string screenNumber(float value);

}  // namespace titralon::cli
