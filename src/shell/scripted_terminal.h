#pragma once

#include <deque>
#include <string>
#include <string_view>

#include "shell/terminal.h"

namespace titralon {

// Splits typed text into keys: one UTF-8 character each; CR, LF and CR LF
// are one Enter; DEL is Backspace.
std::deque<std::string> splitKeys(std::string_view typed);

// A terminal for tests and headless use: keys come from a script, the last
// presented grid can be read back, and a wait with no key left ends the run
// (ScriptEnded).
class ScriptedTerminal : public Terminal {
 public:
  explicit ScriptedTerminal(std::string_view typed = {});

  void type(std::string_view typed);             // appends typed text
  void pressKey(const std::string& key) { keys_.push_back(key); }  // appends one key
  std::size_t keysLeft() const { return keys_.size(); }

  void present(const Grid& grid, const Cursor& cursor, bool cursorVisible) override;
  std::optional<std::string> readKey(bool wait) override;
  void bell() override { ++bells_; }
  int runShell() override { ++shellRuns_; return 0; }

  const Grid& presented() const { return presented_; }
  int bells() const { return bells_; }
  int shellRuns() const { return shellRuns_; }

 private:
  std::deque<std::string> keys_;
  Grid presented_;
  int bells_ = 0;
  int shellRuns_ = 0;
};

// Headless use on a stream: keys are read from a file descriptor one byte at a
// time (so a child started by item 32 gets the rest), and the end of the
// input ends the run. The bell goes to standard error.
class StreamTerminal : public Terminal {
 public:
  explicit StreamTerminal(int fd) : fd_(fd) {}
  void present(const Grid&, const Cursor&, bool) override {}
  std::optional<std::string> readKey(bool wait) override;
  void bell() override;
  int runShell() override;

 private:
  bool readByte(bool wait, unsigned char& out);
  int fd_;
  bool skipLineFeed_ = false;
  bool ended_ = false;
};

// Renders the grid as 25 lines of text with trailing blanks removed.
std::string gridText(const Grid& grid);

}  // namespace titralon
