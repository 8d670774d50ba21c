#pragma once

#include <optional>
#include <string>

#include "shell/terminal.h"

namespace titralon {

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

}  // namespace titralon
