// The titralon executable: options, then the program on a curses terminal or, headless, on
// standard input.
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "app/program.h"
#include "shell/console_screen.h"
#include "shell/fatal_signals.h"
#include "shell/text_file.h"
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

// Writes text to standard output and makes sure it got there; when it did
// not (a full device, a closed stream), says so on standard error.
bool writeOutput(std::string_view text) {
  errno = 0;
  std::fwrite(text.data(), 1, text.size(), stdout);
  if (std::fflush(stdout) == 0 && !std::ferror(stdout)) return true;
  const int err = errno;
  std::fprintf(stderr, "titralon: cannot write to standard output: %s\n",
               err != 0 ? std::strerror(err) : "write error");
  return false;
}

// The last screen as it is printed when the program ends: its text without
// the empty rows at the bottom.
std::string lastScreenText(const titralon::Grid& grid) {
  std::string text = titralon::gridText(grid);
  while (text.size() >= 2 && text[text.size() - 1] == '\n' && text[text.size() - 2] == '\n')
    text.pop_back();
  if (text == "\n") text.clear();
  return text;
}

int runInteractive() {
  std::optional<titralon::CursesTerminal> terminal;
  try {
    terminal.emplace();
  } catch (const titralon::TerminalUnavailable& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 1;
  }
  titralon::ConsoleScreen console(*terminal);
  bool inputLost = false;
  try {
    titralon::runProgram(console);
  } catch (const titralon::ScriptEnded&) {
    inputLost = true;  // the terminal went away while the program waited for a key
  }
  terminal->finish();
  if (inputLost) std::fputs("titralon: the terminal's input has gone away\n", stderr);
  // The last screen stays readable on the normal screen after the program ends.
  const bool written = writeOutput(lastScreenText(console.grid()));
  return inputLost || !written ? 1 : 0;
}

int runHeadless() {
  // A kill while a file is saved leaves no temporary file behind.
  titralon::catchFatalSignals(titralon::removeTemporaryAndDie);
  titralon::StreamTerminal terminal(STDIN_FILENO);
  titralon::ConsoleScreen console(terminal);
  try {
    titralon::runProgram(console);
  } catch (const titralon::ScriptEnded&) {
    // The input has ended: the screen as it stands is the result.
  }
  return writeOutput(titralon::gridText(console.grid())) ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1) {
    const std::string_view arg = argv[1];
    if (argc == 2 && (arg == "--help" || arg == "-h")) {
      return writeOutput(kHelp) ? 0 : 1;
    }
    if (argc == 2 && arg == "--version") {
      return writeOutput(std::string("titralon ") + TITRALON_VERSION + "\n") ? 0 : 1;
    }
    std::fprintf(stderr, "Usage: titralon [--help | --version]\n");
    return 2;
  }
  // Temporary files of saves that a kill or a crash interrupted, which no
  // running instance holds any more.
  titralon::removeStaleTemporaryFiles(".");
  if (isatty(STDIN_FILENO) && isatty(STDOUT_FILENO)) return runInteractive();
  return runHeadless();
}
