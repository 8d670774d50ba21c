// SPDX-License-Identifier: MIT
// The scripted session screen tests run the program in.
#include "support/screen_session.h"

#include <gtest/gtest.h>

#include "app/program.h"
#include "shell/utf8.h"

// The tests run with the program's assertions on (the top CMakeLists.txt
// keeps NDEBUG out of a build with tests).
#ifdef NDEBUG
#error "the tests' build leaves NDEBUG undefined, so that assertions are checked"
#endif

namespace titralon::test {

// Runs the program on scripted keys and turns the grid it leaves into text that tests can compare.
// Running out of keys makes run return false, and the grid can still be read afterwards. Expected
// texts pass through padRow, which counts characters rather than bytes and leaves longer text
// uncut.
std::string padRow(std::string_view text) {
  std::string out(text);
  const std::size_t len = utf8Length(text);
  if (len < static_cast<std::size_t>(Grid::kCols)) out.append(Grid::kCols - len, ' ');
  return out;
}

bool ScreenSession::run() {
  return runScreen([](ConsoleScreen& c) { runProgram(c); });
}

std::string ScreenSession::row(int n) const {
  std::u32string line;
  for (int col = 1; col <= Grid::kCols; ++col) line += grid().at(n, col).ch;
  return encodeUtf8(line);
}

std::string ScreenSession::colourRuns(int n) const {
  std::string out;
  int start = 1;
  // The extra step to column 81 writes out the last run without reading a cell there. With a
  // colour change at column 14, that column closes "1-13" and column 81 closes "14-80".
  for (int col = 2; col <= Grid::kCols + 1; ++col) {
    const Cell& first = grid().at(n, start);
    if (col <= Grid::kCols) {
      const Cell& c = grid().at(n, col);
      if (c.fg == first.fg && c.bg == first.bg) continue;
    }
    if (!out.empty()) out += ", ";
    out += std::to_string(start) + "-" + std::to_string(col - 1) + " " + std::to_string(first.fg) +
           "/" + std::to_string(first.bg);
    start = col;
  }
  return out;
}

void ScreenSession::expectRows(int first, const std::vector<std::string>& expected) const {
  for (std::size_t i = 0; i < expected.size(); ++i) {
    const int r = first + static_cast<int>(i);
    SCOPED_TRACE("row " + std::to_string(r));
    // A mismatch doesn't stop the loop, so one failure shows each differing row.
    EXPECT_EQ(row(r), padRow(expected[i]));
  }
}

std::string ScreenSession::rows(int first, int last) const {
  std::string out;
  for (int r = first; r <= last; ++r) out += row(r) + "\n";
  return out;
}

}  // namespace titralon::test
