// SPDX-License-Identifier: MIT
#pragma once

// A typed formula as the counts of the isotope calculator's nine elements.

#include <string_view>
#include <variant>

#include "formula/formula_parser.h"
#include "formula/formula_weight.h"
#include "formula/isotope_pattern.h"

namespace titralon::formula {

// The formula split by parseFormula, the counts of each of C, H, O, N, Cl,
// Br, I, F and P summed over the formula. A formula parseFormula refuses
// gives its failure; the first symbol that is none of the nine elements
// (whether the element table knows it or not) is given back.
std::variant<IsotopeCounts, ParseFailure, UnknownSymbol> isotopeCountsOf(std::string_view formula);

}  // namespace titralon::formula
