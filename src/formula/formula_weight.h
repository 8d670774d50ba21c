// SPDX-License-Identifier: MIT
#pragma once

// The formula weight and percent composition of a parsed formula.

#include <string>
#include <variant>
#include <vector>

#include "formula/formula_parser.h"

namespace titralon::formula {

// The share of one element in a formula's weight.
struct ElementShare {
  std::string symbol;
  float percent = 0;
  friend bool operator==(const ElementShare&, const ElementShare&) = default;
};

// Formula weight and percent composition, one share per element in the order
// of first appearance (repeats summed; elements counted 0 left out).
struct Composition {
  float weight = 0;
  std::vector<ElementShare> shares;
};

// A symbol of the formula that the element table does not know.
struct UnknownSymbol {
  std::string symbol;
};

// Looks every entry up (the first unknown symbol in formula order is the one
// reported), sums count x weight in entry order, each sum rounded to single
// precision, then sums repeated elements into their first occurrence and
// computes weight x count x 100 / formula weight for each element.
std::variant<Composition, UnknownSymbol> computeComposition(std::vector<FormulaEntry> entries);

}  // namespace titralon::formula
