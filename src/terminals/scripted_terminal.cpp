// SPDX-License-Identifier: MIT
// The scripted terminal: keys from a string, the screen kept in memory.
#include "terminals/scripted_terminal.h"

#include "shell/utf8.h"

namespace titralon {

// Turns typed text into a queue of keys that readKey hands out from the front, while present
// copies the newest grid for later inspection. The constructor and type split their text the same
// way, and keys added later wait behind those still queued.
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
      const std::size_t len = utf8CharLength(typed.substr(i));
      keys.emplace_back(typed.substr(i, len));
      i += len;
    }
  }
  return keys;
}

ScriptedTerminal::ScriptedTerminal(std::string_view typed) : keys_(splitKeys(typed)) {}

void ScriptedTerminal::type(std::string_view typed) {
  // Each call is split on its own, so a CR ending one text and an LF starting the next give two
  // Enters.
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

}  // namespace titralon
