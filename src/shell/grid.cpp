// SPDX-License-Identifier: MIT
// The 25x80 grid of character cells and its text.
#include "shell/grid.h"

#include <algorithm>

#include "shell/utf8.h"

namespace titralon {

void Grid::fillRows(int first, int last, Cell blank) {
  std::fill(cells_.begin() + offset(first, 1), cells_.begin() + offset(last, kCols) + 1, blank);
}

void Grid::scrollUp(int top, int bottom, Cell blank) {
  std::copy(cells_.begin() + offset(top + 1, 1), cells_.begin() + offset(bottom, kCols) + 1,
            cells_.begin() + offset(top, 1));
  fillRows(bottom, bottom, blank);
}

std::string gridText(const Grid& grid) {
  // Each cell takes at most 4 bytes, each row one line feed more.
  std::string out(std::size_t{Grid::kRows} * (Grid::kCols * 4 + 1), '\0');
  char* p = out.data();
  for (int row = 1; row <= Grid::kRows; ++row) {
    const Cell* cells = &grid.at(row, 1);
    char* end = p;  // after the last character that is not a blank
    for (int i = 0; i < Grid::kCols; ++i) {
      const char32_t ch = cells[i].ch;
      if (ch >= 0x20 && ch < 0x7F) {
        *p++ = static_cast<char>(ch);  // printable ASCII, the common case
        if (ch != U' ') end = p;
        continue;
      }
      std::string bytes = encodeUtf8(visibleChar(ch));
      p = std::copy(bytes.begin(), bytes.end(), p);
      end = p;  // no stand-in is a blank
    }
    p = end;
    *p++ = '\n';
  }
  out.resize(static_cast<std::size_t>(p - out.data()));
  return out;
}

}  // namespace titralon
