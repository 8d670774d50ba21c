// SPDX-License-Identifier: MIT
#pragma once

// Headless use with a transcript of every screen, not only the last.

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "terminals/stream_terminal.h"

namespace titralon {

// The stream terminal that also writes out the screen each time the program
// waits for input: at a wait for a key, and once at the start of a typed
// line (the keys of the line itself, up to its Enter, show no screen of
// their own). Each screen is its 25 rows (as gridText writes them) and a
// line holding only a form feed.
class TranscriptTerminal : public StreamTerminal {
 public:
  using Sink = std::function<void(std::string_view)>;
  TranscriptTerminal(int fd, Sink sink) : StreamTerminal(fd), sink_(std::move(sink)) {}
  void present(const Grid& grid, const Cursor& cursor, bool cursorVisible) override;
  std::optional<std::string> readKey(bool wait) override;
  // Writes the screen as it was last presented.
  void writeScreen();

 private:
  Sink sink_;
  const Grid* grid_ = nullptr;
  bool typing_ = false;  // the last present was for a typed line (cursor shown)
  bool inLine_ = false;  // keys of a typed line are being read
};

}  // namespace titralon
