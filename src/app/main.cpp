#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string_view>

#include "app/program.h"
#include "shell/console_screen.h"
#include "terminals/curses_terminal.h"
#include "terminals/stream_terminal.h"

namespace {

constexpr const char* kHelp =
    "Usage: titralon [--help | --version]\n"
    "\n"
    "Titralon is an interactive, menu-driven chemistry calculator for an 80x25\n"
    "colour text console: unit conversions, acid-base equilibria, thermodynamics,\n"
    "boiling-point correction, kinetics, the quadratic equation, formula weights,\n"
    "isotope patterns and a small compounds database (files 1.cpd, 2.cpd, ... in\n"
    "the current directory).\n"
    "\n"
    "Type the number of a menu item and Enter; 33 ends the program.\n"
    "When standard input is not a terminal, keys are read from it and the final\n"
    "screen is written to standard output as 25 lines of text.\n"
    "\n"
    "  --help     show this help and exit\n"
    "  --version  show the version and exit\n";

int runInteractive() {
  titralon::CursesTerminal terminal;
  titralon::ConsoleScreen console(terminal);
  titralon::runProgram(console);
  terminal.finish(console.grid());
  return 0;
}

int runHeadless() {
  titralon::StreamTerminal terminal(STDIN_FILENO);
  titralon::ConsoleScreen console(terminal);
  try {
    titralon::runProgram(console);
  } catch (const titralon::ScriptEnded&) {
    // The input has ended: the screen as it stands is the result.
  }
  const std::string text = titralon::gridText(console.grid());
  std::fwrite(text.data(), 1, text.size(), stdout);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1) {
    const std::string_view arg = argv[1];
    if (argc == 2 && (arg == "--help" || arg == "-h")) {
      std::fputs(kHelp, stdout);
      return 0;
    }
    if (argc == 2 && arg == "--version") {
      std::printf("titralon %s\n", TITRALON_VERSION);
      return 0;
    }
    std::fprintf(stderr, "Usage: titralon [--help | --version]\n");
    return 2;
  }
  if (isatty(STDIN_FILENO) && isatty(STDOUT_FILENO)) return runInteractive();
  return runHeadless();
}
