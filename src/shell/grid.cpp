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
  // The target starts one row before the source, so std::copy, which goes front to back, reads
  // each cell before overwriting it.
  std::copy(cells_.begin() + offset(top + 1, 1), cells_.begin() + offset(bottom, kCols) + 1,
            cells_.begin() + offset(top, 1));
  fillRows(bottom, bottom, blank);
}

std::size_t gridTextInto(const Grid& grid, char* out, GridTextForm form) {
  std::size_t n = 0;
  std::size_t text = 0;  // after the last row that is not empty
  for (int row = 1; row <= Grid::kRows; ++row) {
    const std::size_t rowStart = n;
    std::size_t rowEnd = n;  // after the last character that is not a blank
    const Cell* cells = &grid.at(row, 1);
    for (int i = 0; i < Grid::kCols; ++i) {
      const char32_t ch = cells[i].ch;
      if (ch >= 0x20 && ch < 0x7F) {
        out[n++] = static_cast<char>(ch);  // printable ASCII, the common case
        if (ch != U' ') rowEnd = n;
        continue;
      }
      n += encodeUtf8Into(visibleChar(ch), out + n);
      rowEnd = n;  // no stand-in is a blank
    }
    n = rowEnd;
    if (form.crlf) out[n++] = '\r';
    out[n++] = '\n';
    if (rowEnd > rowStart) text = n;
  }
  return form.emptyBottomRows ? n : text;
}

std::string gridText(const Grid& grid) {
  std::string out(kGridTextMax, '\0');
  out.resize(gridTextInto(grid, out.data(), {}));
  return out;
}

}  // namespace titralon
