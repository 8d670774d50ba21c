// SPDX-License-Identifier: MIT
// Looking up the elements the formula-weight calculator knows.
#include "formula/element_table.h"

#include <cstdint>

namespace titralon::formula {

namespace {

// A symbol is a capital letter, alone or with a small letter: 26 x 27 places.
constexpr std::size_t kNoSmall = 26;
constexpr std::size_t placeOf(char capital, char small) {
  return static_cast<std::size_t>(capital - 'A') * 27 +
         (small == '\0' ? kNoSmall : static_cast<std::size_t>(small - 'a'));
}

// For each possible symbol the place of its first element in the table plus
// one, or 0: a batch of formulas looks symbols up millions of times.
constexpr auto kPlaces = [] {
  std::array<std::uint8_t, std::size_t{26} * 27> places{};
  for (std::size_t i = kElementTable.size(); i-- > 0;) {
    const std::string_view s = kElementTable[i].symbol;
    places[placeOf(s[0], s.size() > 1 ? s[1] : '\0')] = static_cast<std::uint8_t>(i + 1);
  }
  return places;
}();

}  // namespace

std::optional<std::size_t> findElement(std::string_view symbol) {
  if (symbol.empty() || symbol.size() > 2 || symbol[0] < 'A' || symbol[0] > 'Z')
    return std::nullopt;
  if (symbol.size() == 2 && (symbol[1] < 'a' || symbol[1] > 'z')) return std::nullopt;
  const std::uint8_t place = kPlaces[placeOf(symbol[0], symbol.size() == 2 ? symbol[1] : '\0')];
  if (place == 0) return std::nullopt;
  return place - 1u;
}

std::optional<float> lookupWeight(std::string_view symbol) {
  if (const std::optional<std::size_t> i = findElement(symbol)) return kElementTable[*i].weight;
  return std::nullopt;
}

}  // namespace titralon::formula
