// SPDX-License-Identifier: MIT
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "shell/terminal.h"

namespace titralon {

// The terminal of the browser page. The grid is drawn as text in the page's
// element with id "screen"; keys come from the page's key and input events.
// A wait for a key hands control to the page until one comes (the program is
// paused and resumed by Asyncify), and a poll hands it over at least every
// kYieldInterval, so that a long computation keeps the page alive. Keys
// arrive only while the page runs, and a long computation polls often: a
// poll looks at the clock only as often as it takes to notice the interval,
// and asks the page for a key only when the page has run since it last had
// none.
class WebTerminal : public Terminal {
 public:
  static constexpr auto kYieldInterval = std::chrono::milliseconds(40);

  void present(const Grid& grid, const Cursor& cursor, bool cursorVisible) override;
  std::optional<std::string> readKey(bool wait) override;
  void bell() override;
  // The browser has no command interpreter: says so and waits for a key.
  int runShell() override;

  // Tells the page that the program has ended; the last screen stays.
  void finish();

  // What the page asks of the program while it waits for a key (the page
  // answers such a wait with a request in place of a key): its text in, the
  // answer the page shows out. Run on the program's own stack, where saving
  // a file may pause for the browser's storage.
  std::function<std::string(const std::string&)> answerPage;

 private:
  // Whether it is time to hand control to the page.
  bool yieldDue();
  // Takes the page's request, runs answerPage on it and hands the answer back.
  void answerRequest();

  std::chrono::steady_clock::time_point lastYield_ = std::chrono::steady_clock::now();
  std::chrono::steady_clock::time_point lastClock_ = lastYield_;
  int pollsPerClock_ = 1;  // polls between two looks at the clock
  int polls_ = 0;          // polls since the last look
  bool keysMayWait_ = true;
};

// One cell as the page takes it: the character in bits 0-20, the foreground's
// colour number (0-15, ANSI order) in bits 21-24, the background's (0-7) in
// bits 25-27, blinking in bit 28.
std::uint32_t packCell(const Cell& cell);

// The screen the terminal shows for the command interpreter.
Grid noShellGrid();

}  // namespace titralon
