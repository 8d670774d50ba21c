// Looking up the elements the formula-weight calculator knows.
#include "formula/element_table.h"

#include "shell/table_lookup.h"

namespace titralon::formula {

std::optional<float> lookupWeight(std::string_view symbol) {
  if (const Element* e = findEntry(kElementTable, &Element::symbol, symbol)) return e->weight;
  return std::nullopt;
}

}  // namespace titralon::formula
