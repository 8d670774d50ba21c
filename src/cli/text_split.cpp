// SPDX-License-Identifier: MIT
// Small text helpers for reading command-line inputs.
#include "cli/text_split.h"

namespace titralon::cli {

namespace {
// Only A to Z change, whatever the locale.
char lower(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}
bool isBlank(char c) {
  return c == ' ' || c == '\t';
}
}  // namespace

bool sameIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (lower(a[i]) != lower(b[i])) return false;
  return true;
}

// The result points into the caller's text and must not outlive it.
std::string_view trimBlanks(std::string_view text) {
  while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
  return text;
}

std::optional<Fields3> splitCommas3(std::string_view line) {
  const std::size_t first = line.find(',');
  if (first == std::string_view::npos) return std::nullopt;
  const std::size_t second = line.find(',', first + 1);
  // Exactly two commas pass: "a,b" fails at the second search, "a,b,c,d" at the third. Empty
  // fields count, so ",," gives three empty ones.
  if (second == std::string_view::npos || line.find(',', second + 1) != std::string_view::npos)
    return std::nullopt;
  // For "x, y,z" the commas are at 1 and 4, so the middle takes 4 - 1 - 1 = 2 characters, trimmed
  // to "y".
  return Fields3{trimBlanks(line.substr(0, first)),
                 trimBlanks(line.substr(first + 1, second - first - 1)),
                 trimBlanks(line.substr(second + 1))};
}

}  // namespace titralon::cli
