// SPDX-License-Identifier: MIT
#pragma once

// The stream terminal for headless use.

#include <optional>
#include <string>

#include "shell/terminal.h"

namespace titralon {

// Headless use on a stream: keys are read from a file descriptor one byte at a
// time (so a child started by item 32 gets the rest), and the end of the
// input ends the run. A byte that does not continue a well-formed UTF-8
// character is one key of its own, and the byte after it is read afresh. The
// bell goes to standard error.
class StreamTerminal : public Terminal {
 public:
  explicit StreamTerminal(int fd) : fd_(fd) {}
  void present(const Grid&, const Cursor&, bool) override {}
  std::optional<std::string> readKey(bool wait) override;
  void bell() override;
  int runShell() override;

 private:
  bool readByte(bool wait, unsigned char& out);
  bool havePending(std::size_t count, bool wait);
  int fd_;
  // Bytes read but not yet taken as a key: the start of a character whose
  // next byte has not come yet, or a byte read to see whether it continues one.
  std::string pending_;
  bool skipLineFeed_ = false;
  bool ended_ = false;
};

}  // namespace titralon
