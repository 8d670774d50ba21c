// SPDX-License-Identifier: MIT
#pragma once

// Looking up an entry of a constant table by its text.

#include <string_view>

namespace titralon {

// The first entry of a constant table whose text field (the member `key`)
// is exactly `text`, case counting; null when none is. Tables are short and
// searched in their own order, which decides between entries with the same
// text.
//   const Unit* unit = findEntry(kUnits, &Unit::abbreviation, "km");
template <class Table, class Entry>
constexpr const Entry* findEntry(const Table& table, std::string_view Entry::*key,
                                 std::string_view text) {
  for (const Entry& entry : table)
    if (entry.*key == text) return &entry;
  return nullptr;
}

}  // namespace titralon
