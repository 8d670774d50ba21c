// SPDX-License-Identifier: MIT
// The stream terminal: keys read from a file descriptor.
#include "terminals/stream_terminal.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>

#include "shell/utf8.h"
#include "terminals/command_shell.h"

namespace titralon {

bool StreamTerminal::readByte(bool wait, unsigned char& out) {
  if (ended_) return false;
  if (!wait) {
    pollfd p{fd_, POLLIN, 0};
    if (::poll(&p, 1, 0) <= 0) return false;
  }
  for (;;) {
    const ssize_t n = ::read(fd_, &out, 1);
    if (n == 1) return true;
    if (n < 0 && errno == EINTR) continue;
    ended_ = true;
    return false;
  }
}

// Reads until count bytes are pending; false when they are not there (nothing
// waiting when not asked to wait, or the input has ended).
bool StreamTerminal::havePending(std::size_t count, bool wait) {
  while (pending_.size() < count) {
    unsigned char c;
    if (!readByte(wait, c)) return false;
    pending_ += static_cast<char>(c);
  }
  return true;
}

std::optional<std::string> StreamTerminal::readKey(bool wait) {
  for (;;) {
    if (!havePending(1, wait)) {
      if (wait) throw ScriptEnded{};
      return std::nullopt;
    }
    const auto c = static_cast<unsigned char>(pending_[0]);
    if (c == '\n' && skipLineFeed_) {
      skipLineFeed_ = false;
      pending_.erase(0, 1);
      continue;
    }
    skipLineFeed_ = c == '\r';
    if (c == '\r' || c == '\n' || c == 0x7F) {
      pending_.erase(0, 1);
      return c == 0x7F ? keys::kBackspace : keys::kEnter;
    }
    // As many bytes as continue the character. A byte that does not is left
    // for the next key, and a character cut short is its lead byte alone.
    const std::size_t whole = utf8SequenceLength(c);
    std::size_t used = 1;
    while (used < whole) {
      if (!havePending(used + 1, wait)) {
        if (!ended_) return std::nullopt;  // the rest has not come yet
        break;
      }
      if (!utf8Continues(c, used, static_cast<unsigned char>(pending_[used]))) break;
      ++used;
    }
    if (used < whole) used = 1;
    std::string key = pending_.substr(0, used);
    pending_.erase(0, used);
    return key;
  }
}

void StreamTerminal::bell() {
  const char bel = '\a';
  [[maybe_unused]] auto n = ::write(STDERR_FILENO, &bel, 1);
}

int StreamTerminal::runShell() {
  return runCommandShell();
}

}  // namespace titralon
