// SPDX-License-Identifier: MIT
#pragma once

// The scripted terminal the tests drive: keys from a string, the screen kept in memory.

#include <deque>
#include <string>
#include <string_view>

#include "shell/terminal.h"

namespace titralon {

// Splits typed text into keys: one UTF-8 character each; CR, LF and CR LF
// are one Enter; DEL is Backspace. A malformed byte is one key of its own.
std::deque<std::string> splitKeys(std::string_view typed);

// A terminal for tests and headless use: keys come from a script, the last
// presented grid can be read back, and a wait with no key left ends the run
// (ScriptEnded).
class ScriptedTerminal : public Terminal {
 public:
  explicit ScriptedTerminal(std::string_view typed = {});

  void type(std::string_view typed);                               // appends typed text
  void pressKey(const std::string& key) { keys_.push_back(key); }  // appends one key
  std::size_t keysLeft() const { return keys_.size(); }

  void present(const Grid& grid, const Cursor& cursor, bool cursorVisible) override;
  std::optional<std::string> readKey(bool wait) override;
  void bell() override { ++bells_; }
  int runShell() override {
    ++shellRuns_;
    return 0;
  }

  const Grid& presented() const { return presented_; }
  int bells() const { return bells_; }
  int shellRuns() const { return shellRuns_; }

 private:
  std::deque<std::string> keys_;
  Grid presented_;
  int bells_ = 0;
  int shellRuns_ = 0;
};

}  // namespace titralon
