// SPDX-License-Identifier: MIT
// Looking up the isotope masses of the monoisotopic mass.
#include "formula/monoisotopic_table.h"

namespace titralon::formula {

std::optional<double> lookupMonoisotopicMass(std::string_view symbol) {
  // The table holds the element table's elements in its order.
  if (const std::optional<std::size_t> i = findElement(symbol)) return kMonoisotopicTable[*i].mass;
  return std::nullopt;
}

}  // namespace titralon::formula
