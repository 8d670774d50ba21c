// SPDX-License-Identifier: MIT
// The commands' one line reader: the byte-order mark, every line end, and the
// lines passed over.
#include "cli/input_lines.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace titralon::cli {
namespace {

// Drains the reader into a vector. The check in the loop ties lineNumber() to the lines handed out
// so far: it is 1 after the first next(), and an empty line counts too.
std::vector<std::string> linesOf(const std::string& bytes) {
  std::istringstream in(bytes);
  InputLines lines(in);
  std::vector<std::string> all;
  std::string line;
  while (lines.next(line)) {
    all.push_back(line);
    EXPECT_EQ(lines.lineNumber(), all.size());
  }
  return all;
}

TEST(InputLinesTest, ReadsEveryLineEndAndSkipsOnlyAWholeByteOrderMark) {
  using Lines = std::vector<std::string>;
  struct Case {
    const char* name;
    std::string bytes;
    Lines lines;
  } cases[] = {
      {"LF", "a\nb\n", {"a", "b"}},
      {"CR LF", "a\r\nb\r\n", {"a", "b"}},
      {"lone CR", "a\rb\r", {"a", "b"}},
      {"mixed, last line without an end", "a\r\n\rb\nc", {"a", "", "b", "c"}},
      {"empty stream", "", {}},
      {"one empty line", "\n", {""}},
      {"byte-order mark", "\xEF\xBB\xBFx y\r\n1 2\r\n", {"x y", "1 2"}},
      {"byte-order mark alone", "\xEF\xBB\xBF", {}},
      {"a mark later is kept",
       "a\n\xEF\xBB\xBF"
       "b\n",
       {"a",
        "\xEF\xBB\xBF"
        "b"}},
      {"half a mark is kept", "\xEF\xBBz\n", {"\xEF\xBBz"}},
  };
  // SCOPED_TRACE puts the case's name on a failure, also on one raised inside linesOf.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(linesOf(c.bytes), c.lines);
  }
}

TEST(InputLinesTest, ForEachLinePassesOverBlankAndCommentLines) {
  // Six lines with mixed ends: the first comment stands right behind the mark, the second after
  // blanks, and NaCl has no line end. Two of the six reach the callback.
  std::istringstream in("\xEF\xBB\xBF# formulas\r\nH2O\r\n\r\n   \t\n  # later\nNaCl");
  std::vector<std::string> seen;
  // emplace_back builds a string from the view, so seen does not depend on the view after the
  // callback returns.
  forEachLine(in, [&](std::string_view line) { seen.emplace_back(line); });
  EXPECT_EQ(seen, (std::vector<std::string>{"H2O", "NaCl"}));
}

}  // namespace
}  // namespace titralon::cli
