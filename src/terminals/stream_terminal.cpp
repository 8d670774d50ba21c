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

std::optional<std::string> StreamTerminal::readKey(bool wait) {
  for (;;) {
    unsigned char c;
    if (!readByte(wait, c)) {
      if (wait) throw ScriptEnded{};
      return std::nullopt;
    }
    if (c == '\n' && skipLineFeed_) {
      skipLineFeed_ = false;
      continue;
    }
    skipLineFeed_ = c == '\r';
    if (c == '\r' || c == '\n') return keys::kEnter;
    if (c == 0x7F) return keys::kBackspace;
    std::string key(1, static_cast<char>(c));
    const std::size_t len = utf8SequenceLength(c);
    for (std::size_t k = 1; k < len; ++k) {
      unsigned char more;
      if (!readByte(true, more)) break;
      key += static_cast<char>(more);
    }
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
