// SPDX-License-Identifier: MIT
#pragma once

// The 25x80 grid of coloured character cells the console draws on.

#include <array>
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <string>

namespace titralon {

// One character cell: a Unicode character with a foreground (0-31, 16-31 blink)
// and a background (0-15) of the 16-colour palette.
struct Cell {
  char32_t ch = U' ';
  std::uint8_t fg = 7;
  std::uint8_t bg = 0;
  friend bool operator==(const Cell&, const Cell&) = default;
};

// The 25x80 character grid. Rows and columns are 1-based; no cursor, no rules.
class Grid {
 public:
  static constexpr int kRows = 25;
  static constexpr int kCols = 80;

  Cell& at(int row, int col) { return cells_[static_cast<std::size_t>(offset(row, col))]; }
  const Cell& at(int row, int col) const {
    return cells_[static_cast<std::size_t>(offset(row, col))];
  }

  // Fills rows first..last with blanks in the given colours.
  void fillRows(int first, int last, Cell blank);
  // Moves rows top+1..bottom up by one row; the bottom row becomes blank.
  void scrollUp(int top, int bottom, Cell blank);

  friend bool operator==(const Grid&, const Grid&) = default;

 private:
  static int offset(int row, int col) {
    assert(row >= 1 && row <= kRows && col >= 1 && col <= kCols);
    return (row - 1) * kCols + (col - 1);
  }
  static constexpr std::size_t kCells = std::size_t{kRows} * std::size_t{kCols};
  std::array<Cell, kCells> cells_{};
};

// The character a cell shows when it is written out: itself when printable;
// a control character's picture for C0 and DEL (U+2400-U+2421: ESC shows as
// U+241B), and U+FFFD for a C1 control or a value that is no Unicode
// character. The grid keeps what was written; only its output is stood in for.
inline char32_t visibleChar(char32_t ch) {
  if (ch >= 0x20 && ch < 0x7F) return ch;  // printable ASCII, the common case
  if (ch < 0x20) return 0x2400 + ch;
  if (ch == 0x7F) return 0x2421;
  if ((ch >= 0x80 && ch <= 0x9F) || (ch >= 0xD800 && ch <= 0xDFFF) || ch > 0x10FFFF) return 0xFFFD;
  return ch;
}

// How gridTextInto writes the grid's text.
struct GridTextForm {
  bool crlf = false;            // each row ended by CR LF, not a lone line feed
  bool emptyBottomRows = true;  // the empty rows at the bottom too
};
// The most bytes gridTextInto writes: 80 characters of 4 bytes and a line end a row.
inline constexpr std::size_t kGridTextMax = std::size_t{Grid::kRows} * (Grid::kCols * 4 + 2);

// The grid's text into out (room for kGridTextMax bytes): each row's visible
// characters in UTF-8 without its trailing blanks, then its line end.
// Nothing allocated: async-signal-safe, for the signal handlers. The length.
std::size_t gridTextInto(const Grid& grid, char* out, GridTextForm form);

// The grid as 25 lines of text (UTF-8) of visible characters, trailing blanks removed.
std::string gridText(const Grid& grid);

}  // namespace titralon
