// SPDX-License-Identifier: MIT
#pragma once

// The scripted session screen tests run the program in: keys in, rows and colours out.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "shell/condition.h"
#include "shell/console_screen.h"
#include "terminals/scripted_terminal.h"

namespace titralon::test {

// The text padded with blanks to a whole row of 80 characters.
std::string padRow(std::string_view text);

// A console on a scripted terminal: keys in, grid out.
//   ScreenSession s{"1\r" "1, kcal, kJ\r"};
//   s.run();
//   EXPECT_EQ(s.row(22), padRow(" 1 kcal = 4.1868 kJ"));
//   EXPECT_EQ(s.colourRuns(22), "1-80 7/0");
// A test that needs a terminal of its own (one that hands out keys its own
// way) passes it in; it must outlive the session:
//   EscAtPoll terminal{"60\r", 3};
//   ScreenSession s{terminal};
class ScreenSession {
 public:
  explicit ScreenSession(std::string_view keys = {})
      : owned_(std::make_unique<ScriptedTerminal>(keys)), terminal_(*owned_), console_(terminal_) {}
  explicit ScreenSession(ScriptedTerminal& terminal) : terminal_(terminal), console_(terminal_) {}

  // Runs the whole program from the main menu until the keys run out or the
  // program ends; true when the program ended by itself.
  bool run();
  // Runs one screen (or any step) on the console until the keys run out or it
  // returns; true when it returned.
  template <class F>
  bool runScreen(F&& step) {
    try {
      std::forward<F>(step)(console_);
      return true;
    } catch (const ScriptEnded&) {
      return false;
    }
  }

  // Row n as 80 characters (UTF-8), blanks kept.
  std::string row(int n) const;
  // The colours of row n, as runs: "1-24 9/0, 25-76 3/9, 77-80 9/0".
  std::string colourRuns(int n) const;
  // Expects rows first, first+1, ... to be the texts, each padded to a whole row.
  void expectRows(int first, const std::vector<std::string>& expected) const;
  // Rows first..last joined with line feeds, for readable failure output.
  std::string rows(int first, int last) const;

  ConsoleScreen& console() { return console_; }
  ScriptedTerminal& terminal() { return terminal_; }
  const Grid& grid() const { return console_.grid(); }

 private:
  std::unique_ptr<ScriptedTerminal> owned_;  // empty when the test brought its own
  ScriptedTerminal& terminal_;
  ConsoleScreen console_;
};

// The condition a call raises, or nothing when it returns normally.
template <class F>
std::optional<Condition> conditionOf(F&& f) {
  try {
    std::forward<F>(f)();
  } catch (const ConditionError& e) {
    return e.condition;
  }
  return std::nullopt;
}

}  // namespace titralon::test
