// SPDX-License-Identifier: MIT
#pragma once

// The editor of one typed line.

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "shell/console_screen.h"

namespace titralon {

// The most characters a typed line holds (as decodeUtf8 counts them).
inline constexpr std::size_t kMaxLineCharacters = 255;

// The editor of one typed line, from the cursor on. Typed characters are
// inserted at the edit position and echoed, Backspace deletes the character
// before it, Left/Right/Home/End move it, Delete removes the character under
// it, Esc clears the line, Enter ends it; at most 255 characters, further
// typing is ignored. Given the lines typed before at the same prompt (oldest
// first), Up shows the one before the line shown and Down the one after it,
// down to the line being typed; Enter takes the line shown, edited or not. The line may run over
// into the next rows and scroll rows 1-24; a line begun on row 25 keeps its first row there and
// goes on on row 24. It writes only through the console's cells, cursor and scrolling.
class LineEditor {
 public:
  explicit LineEditor(ConsoleScreen& console, const std::vector<std::string>* recall = nullptr)
      : console_(console), recall_(recall) {}

  // Reads the line up to Enter, then makes a line end; the line as typed.
  std::string read();

 private:
  // Fixes where the line begins, at its first character.
  void anchor();
  // Character i's place on the line counted in cells from column 1 of its first row.
  int offset(std::size_t i) const;
  // Where character i sits on the screen now (row, column); the rows of the
  // line move up with every scroll, except a first row on row 25.
  std::pair<int, int> cellOf(std::size_t i) const;
  // Puts the cursor before character i (i may be the end of the text).
  void showCursorAt(std::size_t i);
  // Writes ch in the cell of character i.
  void write(std::size_t i, char32_t ch);
  // Rewrites the text from character i on, blanking `extra` cells after it.
  void redrawFrom(std::size_t i, std::size_t extra);
  // Shows recalled line `index` in place of the line shown; the index one
  // past the last recalled line is the line being typed.
  void showRecalled(std::size_t index);

  ConsoleScreen& console_;
  const std::vector<std::string>* recall_;
  std::size_t recalled_ = 0;  // which line is shown; recall_->size(): the typed one
  std::u32string typed_;      // the line being typed, while a recalled one is shown
  std::u32string text_;
  std::size_t pos_ = 0;
  bool anchored_ = false;
  int anchorRow_ = 0;
  int anchorCol_ = 0;
  std::uint64_t anchorScrolls_ = 0;
};

}  // namespace titralon
