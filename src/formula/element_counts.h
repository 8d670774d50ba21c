// SPDX-License-Identifier: MIT
#pragma once

// A formula of any size, as the counts of its elements, for the isotope
// patterns of the command line.

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "formula/isotopic_compositions.h"

namespace titralon::formula {

// One element of a formula and how many atoms of it the formula holds.
struct ElementCount {
  std::string_view symbol;
  std::span<const NaturalIsotope> isotopes;
  std::int64_t count = 0;
};

// Why a formula could not be read: the message names the place.
struct ElementCountsError {
  std::string message;
};

// The most atoms of one element a formula may hold.
inline constexpr std::int64_t kMostAtoms = 1'000'000;

// Reads a formula written as element symbols (a capital letter, perhaps a
// small one), each followed by a count of any number of digits or by none
// for 1: C8H10N4O2, C4500H7000N1200O1300S30, CH3COOH. Repeated elements are
// summed, in the order each first stands; a count of 0 keeps the element
// with no atoms. Blanks at the ends are dropped; anything else (parentheses,
// charges, blanks inside) is refused, as is a symbol the isotope table does
// not know and a count of more than kMostAtoms atoms of one element.
std::variant<std::vector<ElementCount>, ElementCountsError> readElementCounts(
    std::string_view formula);

}  // namespace titralon::formula
