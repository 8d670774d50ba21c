#include "formula/element_table.h"

namespace titralon::formula {

std::optional<float> lookupWeight(std::string_view symbol) {
  for (const Element& e : kElementTable) {
    if (e.symbol == symbol) return e.weight;
  }
  return std::nullopt;
}

}  // namespace titralon::formula
