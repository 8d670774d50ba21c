// SPDX-License-Identifier: MIT
#pragma once

// Runs the command line in the test's process: arguments and standard input
// in; standard output, standard error and the exit status out.

#include <initializer_list>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "cli/command_line.h"

namespace titralon::test {

struct CommandRun {
  int status = -1;
  std::string out;
  std::string err;
};

// The arguments made up as a list while the test runs.
inline CommandRun runCommand(const std::vector<std::string>& args, std::string_view input = {}) {
  std::istringstream in{std::string(input)};
  std::ostringstream out, err;
  CommandRun r;
  r.status = cli::runCommandLine(args, in, out, err);
  r.out = out.str();
  r.err = err.str();
  return r;
}

//   CommandRun r = runCommand({"--tsv", "convert", "-"}, "1 kcal kJ\n");
inline CommandRun runCommand(std::initializer_list<std::string_view> args,
                             std::string_view input = {}) {
  return runCommand(std::vector<std::string>(args.begin(), args.end()), input);
}

// The lines of a text, without their line feeds.
inline std::vector<std::string> linesOf(std::string_view text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    lines.emplace_back(text.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

}  // namespace titralon::test
