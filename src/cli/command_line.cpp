// SPDX-License-Identifier: MIT
// The command line: options, the command, its run.
#include "cli/command_line.h"

#include <unistd.h>

#include <CLI/CLI.hpp>
#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <new>
#include <ostream>
#include <vector>

#include "cli/commands.h"
#include "shell/number_format.h"

namespace titralon::cli {

namespace {

// The commands in the order the help lists them.
constexpr CommandEntry kCommands[] = {
    {"mass", "Formula weight, percent composition, monoisotopic mass and the m/z of ions.",
     declareMass},
    {"isotopes", "The isotope pattern of the molecular ion of a formula.", declareIsotopes},
    {"convert",
     "Converts a value between units of energy, spectroscopy, length, area, "
     "volume, mass or pressure.",
     declareConvert},
    {"fit", "The least-squares line of points.", declareFit},
    {"compounds", "The compounds file: export, import, search.", declareCompounds},
};

constexpr const char* kUsage =
    "Usage: titralon [--help | --version | --transcript]\n"
    "       titralon [--json | --tsv] COMMAND ARGUMENTS...\n"
    "       titralon COMMAND --help\n"
    "Commands: mass, isotopes, convert, fit, compounds (titralon --help tells more)\n";

// The deepest command that was named on the line, for its usage.
const CLI::App* namedCommand(const CLI::App& app) {
  // Starts at the line itself and steps down while the current level has a parsed subcommand, so
  // "compounds export" ends at export. Before any parse, or with no command named, the result is
  // the app passed in.
  const CLI::App* named = &app;
  for (bool deeper = true; deeper;) {
    deeper = false;
    // Without arguments, get_subcommands lists the subcommands the parser met, not all those
    // declared. The loop takes the first and breaks, since the list belongs to the level just
    // left.
    for (const CLI::App* sub : named->get_subcommands()) {
      named = sub;
      deeper = true;
      break;
    }
  }
  return named;
}

int usageError(const CLI::App& app, std::string_view message, std::ostream& err) {
  err << "titralon: " << message << '\n';
  // Comparing addresses tells whether a command was named: the bare line gets the short usage, a
  // command its own footer through help().
  const CLI::App* named = namedCommand(app);
  if (named == &app)
    err << kUsage;
  else
    err << named->help();
  return 2;
}

bool isNumber(const std::string& text) {
  if (text.empty()) return false;
  char* end = nullptr;
  errno = 0;
  std::strtod(text.c_str(), &end);
  return end == text.c_str() + text.size();
}

// What went wrong, in the words of this program: an unknown option named as
// one, a bad option value with the option and the value.
std::string messageOf(const CLI::ParseError& e) {
  std::string message = e.what();
  if (dynamic_cast<const CLI::ExtrasError*>(&e) != nullptr) {
    // "The following argument was not expected: --bogus"
    const std::size_t colon = message.find(": ");
    if (colon != std::string::npos) {
      std::string first = message.substr(colon + 2);
      first = first.substr(0, first.find(' '));
      if (first.size() > 1 && first[0] == '-') return "unknown option '" + first + "'";
      return "unexpected argument '" + first + "'";
    }
    return message;
  }
  // "--threshold: Value abc not in range 0.000000 to 1.797693E+308..."
  const std::size_t value = message.find(": Value ");
  const std::size_t range = message.find(" not in range ");
  if (value != std::string::npos && range != std::string::npos && range > value) {
    const std::string option = message.substr(0, value);
    const std::string text = message.substr(value + 8, range - value - 8);
    if (!isNumber(text)) return option + ": '" + text + "' is not a number";
    const std::string low = message.substr(range + 14, message.find(' ', range + 14) - range - 14);
    return option + ": " + text + " is out of range (at least " +
           formatNumber(static_cast<float>(std::strtod(low.c_str(), nullptr))).substr(1) + ")";
  }
  // "Could not convert: --threshold = abc"
  const std::size_t convert = message.find("Could not convert: ");
  const std::size_t equals = message.find(" = ");
  if (convert != std::string::npos && equals != std::string::npos && equals > convert) {
    return message.substr(convert + 19, equals - convert - 19) + ": '" +
           message.substr(equals + 3) + "' is not a number";
  }
  return message;
}

}  // namespace

void prepare(CLI::App& command) {
  // An option the command does not know is passed up to its parent, which is how --json works
  // after the command's name as well as before it.
  command.fallthrough();
  command.set_help_flag("-h,--help", "show the command's usage");
  // A command's help is its usage text, written whole by the command.
  command.formatter_fn([](const CLI::App* app, const std::string&, CLI::AppFormatMode) {
    // The footer is read when help is asked for, not here, so a command may set it after prepare
    // has run.
    return app->get_footer();
  });
}

std::string screenNumber(float value) {
  std::string text = formatNumber(value);
  // Drops one leading blank at most: " .21696" becomes ".21696", while "-1.5" has its sign there
  // and stays as it is.
  if (!text.empty() && text[0] == ' ') text.erase(0, 1);
  return text;
}

namespace {

int runArguments(std::span<const std::string> args, std::istream& in, std::ostream& out,
                 std::ostream& err) {
  if (args.size() == 1 && (args[0] == "--help" || args[0] == "-h")) {
    out << kHelp;
    return out.flush() ? 0 : 1;
  }
  if (args.size() == 1 && args[0] == "--version") {
    out << "titralon " << TITRALON_VERSION << '\n';
    return out.flush() ? 0 : 1;
  }

  CLI::App app{"", "titralon"};
  app.set_help_flag();  // the whole help above; a command's own --help below
  app.fallthrough();
  app.require_subcommand(1);
  bool json = false;
  bool tsv = false;
  CLI::Option* jsonFlag = app.add_flag("--json", json, "one JSON object per input and line");
  CLI::Option* tsvFlag = app.add_flag("--tsv", tsv, "a header line, then one line per input");
  jsonFlag->excludes(tsvFlag);

  std::vector<Run> runs;
  std::vector<CLI::App*> subs;
  for (const CommandEntry& c : kCommands) {
    CLI::App* sub = app.add_subcommand(std::string(c.name), std::string(c.summary));
    prepare(*sub);
    runs.push_back(c.declare(*sub));
    subs.push_back(sub);
  }

  // A first argument that is no option and no command is named as such.
  if (!args.empty() && !args[0].starts_with("-") &&
      std::none_of(std::begin(kCommands), std::end(kCommands),
                   [&](const CommandEntry& c) { return c.name == args[0]; }))
    return usageError(app, "unknown command '" + args[0] + "'", err);
  // An option before the command must be one of the line's own.
  for (const std::string& arg : args) {
    if (!arg.starts_with("-")) break;
    if (arg != "--json" && arg != "--tsv" && arg != "--help" && arg != "-h")
      return usageError(app, "unknown option '" + arg + "'", err);
  }

  try {
    std::vector<std::string> reversed(args.rbegin(), args.rend());
    app.parse(reversed);
  } catch (const CLI::CallForHelp&) {
    out << namedCommand(app)->help();
    return out.flush() ? 0 : 1;
  } catch (const CLI::ParseError& e) {
    return usageError(app, messageOf(e), err);
  }

  // Standard output shown on a terminal gets no control character.
  const bool terminal = &out == &std::cout && ::isatty(STDOUT_FILENO) == 1;
  const Streams streams{json  ? Format::Json
                        : tsv ? Format::Tsv
                              : Format::Plain,
                        in, out, err, terminal};
  for (std::size_t i = 0; i < subs.size(); ++i) {
    if (!subs[i]->parsed()) continue;
    try {
      return runs[i](streams);
    } catch (const UsageError& e) {
      return usageError(app, e.message, err);
    }
  }
  return usageError(app, "no command given", err);
}

}  // namespace

int runCommandLine(std::span<const std::string> args, std::istream& in, std::ostream& out,
                   std::ostream& err) {
  errno = 0;
  int status = 1;
  try {
    status = runArguments(args, in, out, err);
  } catch (const std::bad_alloc&) {
    out.flush();
    err << "titralon: out of memory\n";
  }
  out.flush();
  if (!out) {
    // A full device, a closed stream: the results did not get there.
    const int reason = errno != 0 ? errno : EIO;
    err << "titralon: cannot write to standard output: " << std::strerror(reason) << '\n';
    if (status == 0) status = 1;
  }
  return status;
}

}  // namespace titralon::cli
