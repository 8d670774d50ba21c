// SPDX-License-Identifier: MIT
#pragma once

// A formula of any size, as the counts of its elements, for the isotope
// patterns of the command line.

#include <cstdint>
#include <span>
#include <string_view>
#include <variant>
#include <vector>

#include "formula/chemical_formula.h"
#include "formula/isotopic_compositions.h"

namespace titralon::formula {

// One element of a formula and how many atoms of it the formula holds. A
// label ([13C], D, T) is an element of its own: the one nuclide, with
// abundance 1, named as the label ("[13C]", "[2H]").
struct ElementCount {
  std::string_view symbol;
  std::span<const NaturalIsotope> isotopes;
  std::int64_t count = 0;
};

// The most atoms of one element a formula may hold.
inline constexpr std::int64_t kMostAtoms = 1'000'000;

// Reads a formula in the command line's grammar (chemical_formula.h: groups,
// hydrates, labels) as element counts, in the order each element first
// stands, repeats summed; a count of 0 keeps the element with no atoms. The
// grammar's errors stand as it gives them; beside them, an element the
// isotope table does not know, more than kMostAtoms atoms of one element in
// all, and a charge (the pattern is the neutral molecule's) are refused,
// each naming the place where it first stands.
std::variant<std::vector<ElementCount>, FormulaError> readElementCounts(std::string_view formula);

}  // namespace titralon::formula
