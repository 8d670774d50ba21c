// Looking up the isotope masses of the monoisotopic mass.
#include "formula/monoisotopic_table.h"

#include "shell/table_lookup.h"

namespace titralon::formula {

std::optional<double> lookupMonoisotopicMass(std::string_view symbol) {
  if (const MonoisotopicMass* e = findEntry(kMonoisotopicTable, &MonoisotopicMass::symbol, symbol))
    return e->mass;
  return std::nullopt;
}

}  // namespace titralon::formula
