// SPDX-License-Identifier: MIT
#pragma once

// The terminal the console talks to: keys in, cells out.

#include <optional>
#include <string>

#include "shell/grid.h"

namespace titralon {

struct Cursor {
  int row = 1;
  int col = 1;
  bool pendingWrap = false;
};

// Keys are texts: a typed character as UTF-8, or one of these. A key that
// produces no character (function and arrow keys) starts with a NUL byte, so
// it matches no letter.
namespace keys {
inline const std::string kEnter = "\r";
inline const std::string kBackspace = "\b";
inline const std::string kEscape = "\x1b";
inline const std::string kTab = "\t";
inline const std::string kLeft{"\0K", 2};
inline const std::string kRight{"\0M", 2};
inline const std::string kUp{"\0H", 2};
inline const std::string kDown{"\0P", 2};
inline const std::string kHome{"\0G", 2};
inline const std::string kEnd{"\0O", 2};
inline const std::string kDelete{"\0S", 2};
inline const std::string kOther{"\0\0", 2};  // any other key without a character
}  // namespace keys

// The narrow interface between the console model and a real or scripted terminal.
class Terminal {
 public:
  virtual ~Terminal() = default;
  // Shows the grid and the cursor (visible while the user types a line).
  virtual void present(const Grid& grid, const Cursor& cursor, bool cursorVisible) = 0;
  // The next key; with wait, blocks until one comes, else returns nothing
  // when none is waiting.
  virtual std::optional<std::string> readKey(bool wait) = 0;
  virtual void bell() = 0;
  // Told after each key that answered a single-key question (a key wait). A
  // terminal a person types on may then drop an Enter typed right after the
  // key, as in "n" and Enter; keys from a script or a pipe are all taken.
  virtual void keyAnswered(const std::string& /*key*/) {}
  // Hands the terminal to the command interpreter and waits for it to end.
  // Returns 0, or the errno value with which it could not be started.
  virtual int runShell() = 0;
};

// Thrown when a scripted terminal is asked to wait for a key and none is left.
struct ScriptEnded {};

}  // namespace titralon
