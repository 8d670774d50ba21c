/*
 * Feeds the console model with keys from a prepared text or from a file descriptor, and turns a
 * grid back into plain text. Both key sources yield the same kinds of key: one UTF-8 character,
 * Enter or Backspace. The scripted one splits its text up front into a queue; the stream one
 * decodes byte by byte as keys are asked for. When keys run out, a waiting read throws ScriptEnded
 * and a non-waiting one returns nothing.
 */
#include "shell/scripted_terminal.h"

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "shell/command_shell.h"
#include "shell/utf8.h"

namespace titralon {

std::deque<std::string> splitKeys(std::string_view typed) {
  std::deque<std::string> keys;
  std::size_t i = 0;
  while (i < typed.size()) {
    const char c = typed[i];
    if (c == '\r' || c == '\n') {
      keys.push_back(keys::kEnter);
      i += (c == '\r' && i + 1 < typed.size() && typed[i + 1] == '\n') ? 2 : 1;
    } else if (c == '\x7f') {
      keys.push_back(keys::kBackspace);
      ++i;
    } else {
      // Capped at the bytes left, so a character cut off at the end of the text becomes a shorter
      // key.
      const std::size_t len = std::min(utf8SequenceLength(static_cast<unsigned char>(c)), typed.size() - i);
      keys.emplace_back(typed.substr(i, len));
      i += len;
    }
  }
  return keys;
}

ScriptedTerminal::ScriptedTerminal(std::string_view typed) : keys_(splitKeys(typed)) {}

// Each call is split on its own: "\r" and then "\n" in two calls give two Enters, "\r\n" in one
// call gives one.
void ScriptedTerminal::type(std::string_view typed) {
  for (auto& k : splitKeys(typed)) keys_.push_back(std::move(k));
}

void ScriptedTerminal::present(const Grid& grid, const Cursor&, bool) {
  presented_ = grid;
}

std::optional<std::string> ScriptedTerminal::readKey(bool wait) {
  if (keys_.empty()) {
    if (wait) throw ScriptEnded{};
    return std::nullopt;
  }
  std::string key = std::move(keys_.front());
  keys_.pop_front();
  return key;
}

bool StreamTerminal::readByte(bool wait, unsigned char& out) {
  if (ended_) return false;
  if (!wait) {
    // A zero timeout makes poll only ask whether input is ready.
    pollfd p{fd_, POLLIN, 0};
    if (::poll(&p, 1, 0) <= 0) return false;
  }
  for (;;) {
    const ssize_t n = ::read(fd_, &out, 1);
    if (n == 1) return true;
    if (n < 0 && errno == EINTR) continue;
    // End of input and read errors are both final: later calls fail without reading.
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
    // The LF of a CR LF is dropped here, on the read after the Enter, so that Enter never has to
    // wait for a following byte.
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
      // Waits even when the caller does not, since the first byte is already consumed; if input
      // ends here, the partial character is returned.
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

int StreamTerminal::runShell() { return runCommandShell(); }

std::string gridText(const Grid& grid) {
  std::string out;
  for (int row = 1; row <= Grid::kRows; ++row) {
    std::u32string line;
    for (int col = 1; col <= Grid::kCols; ++col) line += grid.at(row, col).ch;
    while (!line.empty() && line.back() == U' ') line.pop_back();
    out += encodeUtf8(line);
    out += '\n';
  }
  return out;
}

}  // namespace titralon
