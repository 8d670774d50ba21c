// SPDX-License-Identifier: MIT
// The formula weight and percent composition of a parsed formula.
#include "formula/formula_weight.h"

#include <optional>

#include "formula/element_table.h"
#include "shell/checked.h"

namespace titralon::formula {

// Taken by value because merging the repeats changes the counts.
std::variant<Composition, UnknownSymbol> computeComposition(std::vector<FormulaEntry> entries) {
  std::vector<float> weights;
  weights.reserve(entries.size());
  float mw = 0;
  for (const FormulaEntry& e : entries) {
    const std::optional<float> w = lookupWeight(e.symbol);
    if (!w) return UnknownSymbol{e.symbol};
    // Kept in step with entries: weights[i] belongs to entries[i].
    weights.push_back(*w);
    mw = toSingle(static_cast<double>(mw) + static_cast<double>(e.count) * *w);
  }
  // Repeats of an element are summed into its first occurrence.
  for (std::size_t i = 0; i < entries.size(); ++i) {
    for (std::size_t j = i + 1; j < entries.size(); ++j) {
      if (entries[j].symbol != entries[i].symbol) continue;
      entries[i].count = toSingle(static_cast<double>(entries[i].count) + entries[j].count);
      // Zeroed rather than erased, so the indexes still match weights. "CH3COOH" arrives as C 1, H
      // 3, C 1, O 1, O 1, H 1 and becomes C 2, H 4, O 2 with three zeros.
      entries[j].count = 0;
    }
  }
  Composition result{mw, {}};
  for (std::size_t i = 0; i < entries.size(); ++i) {
    // Skips merged repeats and elements typed with a count of 0. In "H0" the weight is 0, but no
    // entry reaches the division.
    if (entries[i].count == 0) continue;
    const double share = static_cast<double>(weights[i]) * entries[i].count * 100.0;
    result.shares.push_back({entries[i].symbol, toSingle(checkedDivide(share, mw))});
  }
  return result;
}

}  // namespace titralon::formula
