// SPDX-License-Identifier: MIT
#include "cli/input_lines.h"

namespace titralon::cli {

// Cuts a stream into lines straight from its buffer, dropping a leading byte-order mark once, and
// tells which lines the readers pass over.
bool InputLines::next(std::string& line) {
  line.clear();
  std::streambuf* buffer = in_.rdbuf();
  if (buffer == nullptr) return false;
  using Traits = std::streambuf::traits_type;
  if (!started_) {
    started_ = true;
    // A byte-order mark is EF BB BF; anything else at the start is kept.
    static constexpr char kMark[] = "\xEF\xBB\xBF";
    std::size_t matched = 0;
    while (matched < 3 && buffer->sgetc() != Traits::eof() &&
           Traits::to_char_type(buffer->sgetc()) == kMark[matched]) {
      buffer->sbumpc();
      ++matched;
    }
    // The characters of a mark that broke off belong to the text, so they are put back: EF BB
    // followed by 'a' gives a line of all three.
    line.assign(kMark, matched < 3 ? matched : 0);
  }
  bool any = !line.empty();
  for (;;) {
    const int c = buffer->sbumpc();
    if (c == Traits::eof()) {
      in_.setstate(std::ios::eofbit);
      if (any) ++number_;
      return any;
    }
    any = true;
    if (c == '\n') break;
    if (c == '\r') {
      // Peeks first, so CR LF counts as one end and a lone CR takes nothing from the next line.
      if (buffer->sgetc() == '\n') buffer->sbumpc();
      break;
    }
    line.push_back(Traits::to_char_type(c));
  }
  ++number_;
  return true;
}

bool isSkippedLine(std::string_view line) {
  for (const char c : line) {
    if (c == ' ' || c == '\t') continue;
    return c == '#';
  }
  return true;
}

}  // namespace titralon::cli
