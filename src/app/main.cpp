// SPDX-License-Identifier: MIT
// The titralon executable: with arguments the command line, without them the program on a
// curses terminal or, headless, on standard input.
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/completed_writes.h"
#include "app/program.h"
#include "cli/command_line.h"
#include "shell/console_screen.h"
#include "shell/fatal_signals.h"
#include "shell/text_file.h"
#include "shell/whole_writes.h"
#include "terminals/curses_terminal.h"
#include "terminals/stream_terminal.h"
#include "terminals/transcript_terminal.h"

namespace {

// Writes text to standard output in one write (a terminal shows the last
// screen at once, not row by row) and makes sure it got there; when it did
// not (a full device, a closed stream), says so on standard error.
bool reportWriteError() {
  const int err = errno;
  std::fprintf(stderr, "titralon: cannot write to standard output: %s\n",
               err != 0 ? std::strerror(err) : "write error");
  return false;
}

bool writeOutput(std::string_view text) {
  errno = 0;
  const bool ok =
      std::fflush(stdout) == 0 && !std::ferror(stdout) && titralon::writeWhole(STDOUT_FILENO, text);
  return ok || reportWriteError();
}

// The writes in place a kill cut short, completed at the start.
std::vector<std::string> gCompletedAtStart;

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
    titralon::showCompletedWrites(console, gCompletedAtStart);
    titralon::runProgram(console);
  } catch (const titralon::ScriptEnded&) {
    inputLost = true;  // the terminal went away while the program waited for a key
  }
  // The last screen stays readable on the normal screen after the program ends.
  errno = 0;
  const bool written =
      (std::fflush(stdout) == 0 && terminal->end(&console.grid())) || reportWriteError();
  if (inputLost) std::fputs("titralon: the terminal's input has gone away\n", stderr);
  return inputLost || !written ? 1 : 0;
}

int runHeadless() {
  // A kill while a file is saved leaves no temporary file behind.
  titralon::catchFatalSignals(titralon::removeTemporaryAndDie);
  titralon::StreamTerminal terminal(STDIN_FILENO);
  titralon::ConsoleScreen console(terminal);
  try {
    titralon::showCompletedWrites(console, gCompletedAtStart);
    titralon::runProgram(console);
  } catch (const titralon::ScriptEnded&) {
    // The input has ended: the screen as it stands is the result.
  }
  return writeOutput(titralon::gridText(console.grid())) ? 0 : 1;
}

// Headless with a transcript: every screen at each wait for input, then the
// screen the program ends on when it ends by itself.
int runTranscript() {
  titralon::catchFatalSignals(titralon::removeTemporaryAndDie);
  titralon::TranscriptTerminal terminal(STDIN_FILENO, [](std::string_view text) {
    std::fwrite(text.data(), 1, text.size(), stdout);
  });
  titralon::ConsoleScreen console(terminal);
  try {
    titralon::showCompletedWrites(console, gCompletedAtStart);
    titralon::runProgram(console);
    terminal.writeScreen();
  } catch (const titralon::ScriptEnded&) {
    // The input has ended: its last wait's screen is already written.
  }
  return writeOutput({}) ? 0 : 1;
}

int runTitralon(int argc, char** argv) {
  const bool transcript = argc == 2 && std::string_view(argv[1]) == "--transcript";
  if (argc > 1 && !transcript) {
    // The command line: options, and the commands over the calculators. A
    // kill while a compounds file is saved leaves no temporary file behind.
    titralon::catchFatalSignals(titralon::removeTemporaryAndDie);
    std::ios::sync_with_stdio(false);
    const std::vector<std::string> args(argv + 1, argv + argc);
    return titralon::cli::runCommandLine(args, std::cin, std::cout, std::cerr);
  }
  // Temporary files of saves that a kill or a crash interrupted, which no
  // running instance holds any more.
  titralon::removeStaleTemporaryFiles(".");
  gCompletedAtStart = titralon::completeWritesLeftAtStart();
  if (transcript) return runTranscript();
  if (isatty(STDIN_FILENO) && isatty(STDOUT_FILENO)) return runInteractive();
  return runHeadless();
}

// Ends the process with the status once its output is out. Nothing is left
// for the destructors of static objects and the exit handlers to do (every
// file is written and closed by then, and a lock goes with its descriptor),
// and skipping them ends the program sooner. The sanitizer builds end
// normally, since their leak check runs at exit.
#if defined(__SANITIZE_ADDRESS__)
#define TITRALON_END_NORMALLY 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TITRALON_END_NORMALLY 1
#endif
#endif

int endProgram(int status) {
  std::cout.flush();
  std::cerr.flush();
  std::clog.flush();
  std::fflush(nullptr);
#ifndef TITRALON_END_NORMALLY
  ::_exit(status);
#endif
  return status;
}

}  // namespace

// Exit status: 0 when the program ends by item 33 or at the end of its input,
// 1 when it ends for a failure of its own (its terminal or its output gone, an
// exception that no screen handles); a signal ends it by that signal.
int main(int argc, char** argv) {
  int status = 1;
  try {
    status = runTitralon(argc, argv);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "titralon: %s\n", e.what());
  }
  return endProgram(status);
}
