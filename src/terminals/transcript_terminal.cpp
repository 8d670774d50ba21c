// SPDX-License-Identifier: MIT
// The stream terminal with a transcript of every screen at a wait for input.
#include "terminals/transcript_terminal.h"

namespace titralon {

void TranscriptTerminal::present(const Grid& grid, const Cursor& cursor, bool cursorVisible) {
  StreamTerminal::present(grid, cursor, cursorVisible);
  grid_ = &grid;
  typing_ = cursorVisible;
}

void TranscriptTerminal::writeScreen() {
  if (grid_ == nullptr) return;
  sink_(gridText(*grid_));
  sink_("\f\n");
}

std::optional<std::string> TranscriptTerminal::readKey(bool wait) {
  if (!wait) return StreamTerminal::readKey(false);
  if (!inLine_) writeScreen();
  std::optional<std::string> key = StreamTerminal::readKey(true);
  // The cursor is shown while a line is typed; its Enter ends it.
  inLine_ = typing_ && key && *key != keys::kEnter;
  return key;
}

}  // namespace titralon
