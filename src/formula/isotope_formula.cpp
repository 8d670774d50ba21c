// SPDX-License-Identifier: MIT
// A typed formula as the counts of the isotope calculator's elements.
#include "formula/isotope_formula.h"

#include <string>
#include <utility>

namespace titralon::formula {

namespace {

// The count of an element in the isotope calculator's counts, or null.
float* countOf(IsotopeCounts& n, std::string_view symbol) {
  const std::pair<std::string_view, float*> elements[] = {
      {"C", &n.carbon},   {"H", &n.hydrogen},  {"O", &n.oxygen},
      {"N", &n.nitrogen}, {"Cl", &n.chlorine}, {"Br", &n.bromine},
      {"I", &n.iodine},   {"F", &n.fluorine},  {"P", &n.phosphorus}};
  for (const auto& [name, count] : elements)
    if (name == symbol) return count;
  return nullptr;
}

}  // namespace

std::variant<IsotopeCounts, ParseFailure, UnknownSymbol> isotopeCountsOf(std::string_view formula) {
  ParseResult parsed = parseFormula(formula);
  if (auto* failure = std::get_if<ParseFailure>(&parsed)) return std::move(*failure);
  IsotopeCounts counts;
  for (const FormulaEntry& e : std::get<std::vector<FormulaEntry>>(parsed)) {
    float* count = countOf(counts, e.symbol);
    if (!count) return UnknownSymbol{e.symbol};
    *count += e.count;
  }
  return counts;
}

}  // namespace titralon::formula
