// SPDX-License-Identifier: MIT
// The 25x80 grid of character cells and its text.
#include "shell/grid.h"

#include <algorithm>
#include <cassert>

#include "shell/utf8.h"

namespace titralon {

int Grid::offset(int row, int col) {
  assert(row >= 1 && row <= kRows && col >= 1 && col <= kCols);
  return (row - 1) * kCols + (col - 1);
}

void Grid::fillRows(int first, int last, Cell blank) {
  std::fill(cells_.begin() + offset(first, 1), cells_.begin() + offset(last, kCols) + 1, blank);
}

void Grid::scrollUp(int top, int bottom, Cell blank) {
  std::copy(cells_.begin() + offset(top + 1, 1), cells_.begin() + offset(bottom, kCols) + 1,
            cells_.begin() + offset(top, 1));
  fillRows(bottom, bottom, blank);
}

char32_t visibleChar(char32_t ch) {
  if (ch < 0x20) return 0x2400 + ch;
  if (ch == 0x7F) return 0x2421;
  if ((ch >= 0x80 && ch <= 0x9F) || (ch >= 0xD800 && ch <= 0xDFFF) || ch > 0x10FFFF) return 0xFFFD;
  return ch;
}

std::string gridText(const Grid& grid) {
  std::string out;
  out.reserve(std::size_t{Grid::kRows} * (Grid::kCols + 1));
  for (int row = 1; row <= Grid::kRows; ++row) {
    const Cell* cells = &grid.at(row, 1);
    std::size_t end = out.size();  // after the last character that is not a blank
    for (int i = 0; i < Grid::kCols; ++i) {
      const char32_t ch = visibleChar(cells[i].ch);
      appendUtf8(out, ch);
      if (ch != U' ') end = out.size();
    }
    out.resize(end);
    out += '\n';
  }
  return out;
}

}  // namespace titralon
