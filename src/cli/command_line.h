// SPDX-License-Identifier: MIT
#pragma once

// The command line: one-shot and batch calculations on the calculators.

#include <iosfwd>
#include <span>
#include <string>

namespace titralon::cli {

// Runs `titralon ARGS` (the arguments after the program's name, at least
// one) and returns the exit status: 0 when every input worked, 1 when any
// failed, 2 for arguments that do not fit (with the usage on `err`).
int runCommandLine(std::span<const std::string> args, std::istream& in, std::ostream& out,
                   std::ostream& err);

// The text of `titralon --help`.
extern const char* const kHelp;

}  // namespace titralon::cli
