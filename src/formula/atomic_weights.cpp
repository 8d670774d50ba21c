// SPDX-License-Identifier: MIT
// Looking up today's atomic weights, monoisotopic masses and label nuclides.
#include "formula/atomic_weights.h"

#include "formula/isotopic_compositions.h"
#include "formula/monoisotopic_table.h"

namespace titralon::formula {

namespace {

constexpr std::size_t placeOf(char capital, char small) {
  return static_cast<std::size_t>(capital - 'A') * 27 +
         (small == '\0' ? 26 : static_cast<std::size_t>(small - 'a'));
}

// For each possible symbol its atomic number, or 0.
constexpr auto kNumbers = [] {
  std::array<std::uint8_t, std::size_t{26} * 27> numbers{};
  for (std::size_t i = 0; i < kAtomicWeights.size(); ++i) {
    const std::string_view s = kAtomicWeights[i].symbol;
    numbers[placeOf(s[0], s.size() > 1 ? s[1] : '\0')] = static_cast<std::uint8_t>(i + 1);
  }
  return numbers;
}();

// The monoisotopic mass of each element by atomic number, and its mass number.
struct Nuclide {
  int massNumber;
  double mass;
};
constexpr auto kMonoisotopic = [] {
  std::array<Nuclide, 118> table{};
  for (std::size_t i = 0; i < kAtomicWeights.size(); ++i)
    table[i] = {kAtomicWeights[i].massNumber, kAtomicWeights[i].weight};
  for (const MonoisotopicMass& m : kMonoisotopicTable) {
    const std::string_view s = m.symbol;
    const std::uint8_t z = kNumbers[placeOf(s[0], s.size() > 1 ? s[1] : '\0')];
    table[z - 1u] = {m.massNumber, m.mass};
  }
  return table;
}();

// The label nuclides that do not occur in nature, the radioactive tracers
// of hydrogen and carbon; every natural one is in isotopic_compositions.h.
// AME2020 atomic masses in u (W.J. Huang et al., M. Wang et al., Chinese
// Physics C 45, 030002 and 030003, 2021).
struct Label {
  int atomicNumber;
  int massNumber;
  double mass;
};
constexpr Label kRadioactiveLabels[] = {
    {1, 3, 3.01604928132},
    {6, 14, 14.00324198862},
};

}  // namespace

int atomicNumberOf(std::string_view symbol) {
  if (symbol.empty() || symbol.size() > 2 || symbol[0] < 'A' || symbol[0] > 'Z') return 0;
  if (symbol.size() == 2 && (symbol[1] < 'a' || symbol[1] > 'z')) return 0;
  return kNumbers[placeOf(symbol[0], symbol.size() == 2 ? symbol[1] : '\0')];
}

double monoisotopicMassOf(int atomicNumber) {
  return kMonoisotopic[static_cast<std::size_t>(atomicNumber - 1)].mass;
}

std::optional<double> nuclideMass(int atomicNumber, int massNumber) {
  if (atomicNumber < 1 || atomicNumber > 118) return std::nullopt;
  const Nuclide& mono = kMonoisotopic[static_cast<std::size_t>(atomicNumber - 1)];
  if (mono.massNumber == massNumber) return mono.mass;
  if (const auto natural = isotopesOf(elementOf(atomicNumber).symbol))
    for (const NaturalIsotope& isotope : *natural)
      if (isotope.massNumber == massNumber) return isotope.mass;
  for (const Label& l : kRadioactiveLabels)
    if (l.atomicNumber == atomicNumber && l.massNumber == massNumber) return l.mass;
  return std::nullopt;
}

}  // namespace titralon::formula
