// SPDX-License-Identifier: MIT
// Formulas of any size as element counts.
#include "formula/element_counts.h"

#include <algorithm>

namespace titralon::formula {

namespace {

bool isCapital(char c) {
  return c >= 'A' && c <= 'Z';
}
bool isSmall(char c) {
  return c >= 'a' && c <= 'z';
}
bool isDigit(char c) {
  return c >= '0' && c <= '9';
}

std::string_view trimmed(std::string_view text) {
  const auto blank = [](char c) { return c == ' ' || c == '\t'; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  return text;
}

}  // namespace

std::variant<std::vector<ElementCount>, ElementCountsError> readElementCounts(
    std::string_view formula) {
  const std::string_view text = trimmed(formula);
  if (text.empty()) return ElementCountsError{"empty formula"};
  std::vector<ElementCount> counts;
  std::size_t i = 0;
  while (i < text.size()) {
    if (!isCapital(text[i])) {
      if (isDigit(text[i]) && i == 0)
        return ElementCountsError{"a formula starts with an element symbol"};
      return ElementCountsError{"'" + std::string(1, text[i]) + "' at position " +
                                std::to_string(i + 1) + " is not an element symbol or a count"};
    }
    std::size_t end = i + 1;
    if (end < text.size() && isSmall(text[end])) ++end;
    const std::string_view symbol = text.substr(i, end - i);
    const auto isotopes = isotopesOf(symbol);
    if (!isotopes) return ElementCountsError{"unknown element '" + std::string(symbol) + "'"};
    std::int64_t count = 1;
    if (end < text.size() && isDigit(text[end])) {
      count = 0;
      while (end < text.size() && isDigit(text[end])) {
        count = count * 10 + (text[end] - '0');
        if (count > kMostAtoms)
          return ElementCountsError{"more than " + std::to_string(kMostAtoms) + " atoms of " +
                                    std::string(symbol)};
        ++end;
      }
    }
    auto same = std::find_if(counts.begin(), counts.end(),
                             [&](const ElementCount& e) { return e.symbol == symbol; });
    if (same == counts.end()) {
      counts.push_back({(*isotopes)[0].symbol, *isotopes, count});
    } else {
      same->count += count;
      if (same->count > kMostAtoms)
        return ElementCountsError{"more than " + std::to_string(kMostAtoms) + " atoms of " +
                                  std::string(symbol)};
    }
    i = end;
  }
  return counts;
}

}  // namespace titralon::formula
