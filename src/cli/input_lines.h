// SPDX-License-Identifier: MIT
#pragma once

// The one way the commands read lines of input: a UTF-8 byte-order mark at
// the start is skipped, and LF, CR LF and a lone CR all end a line.

#include <cstddef>
#include <istream>
#include <string>
#include <string_view>

namespace titralon::cli {

class InputLines {
 public:
  explicit InputLines(std::istream& in) : in_(in) {}

  // The next line without its end into `line`; false at the end of the
  // stream. A last line without an end is still a line; an empty stream has
  // none. The line's storage is reused from one call to the next.
  bool next(std::string& line);

  // The 1-based number of the line `next` gave last (0 before the first).
  std::size_t lineNumber() const { return number_; }

 private:
  std::istream& in_;
  std::size_t number_ = 0;
  bool started_ = false;
};

// Whether the readers pass over the line: empty, blanks and tabs only, or a
// comment whose first non-blank character is '#'.
bool isSkippedLine(std::string_view line);

// Calls `each(line)` for every line of the stream that is not skipped, without
// its line end.
template <class Each>
void forEachLine(std::istream& in, Each&& each) {
  InputLines lines(in);
  std::string line;
  while (lines.next(line)) {
    if (!isSkippedLine(line)) each(std::string_view(line));
  }
}

}  // namespace titralon::cli
