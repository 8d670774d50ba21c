// SPDX-License-Identifier: MIT
// Formulas of any size as element counts, read through the command line's
// formula grammar.
#include "formula/element_counts.h"

#include <map>
#include <mutex>
#include <string>
#include <utility>

#include "formula/atomic_weights.h"

namespace titralon::formula {

namespace {

bool isSmall(char c) {
  return c >= 'a' && c <= 'z';
}

// The one nuclide of a label, as an element with a single isotope. The
// entries stay where they are for the program's life (the counts point at
// them); each is made when a formula first names its label.
struct PureNuclide {
  std::string name;
  NaturalIsotope isotope;
};

const PureNuclide& pureNuclide(int atomicNumber, int massNumber) {
  static std::mutex guard;
  static std::map<std::pair<int, int>, PureNuclide> made;
  const std::scoped_lock lock(guard);
  const auto key = std::make_pair(atomicNumber, massNumber);
  auto found = made.find(key);
  if (found == made.end()) {
    const AtomCount atom{atomicNumber, massNumber, 1};
    found = made.emplace(key, PureNuclide{atomName(atom),
                                          {elementOf(atomicNumber).symbol, massNumber,
                                           exactMassOf(atom), 1.0}})
                .first;
  }
  return found->second;
}

// The character place of a byte index: UTF-8 continuation bytes do not count.
std::size_t characterAt(std::string_view text, std::size_t index) {
  std::size_t place = 1;
  for (std::size_t i = 0; i < index && i < text.size(); ++i)
    if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) ++place;
  return place;
}

// Where an element or label first stands in the text (its byte index).
std::size_t firstStanding(std::string_view text, const AtomCount& atom) {
  const std::string_view symbol = elementOf(atom.atomicNumber).symbol;
  std::string written(symbol);
  if (atom.massNumber != 0) written = atomName(atom);
  for (std::size_t at = text.find(written); at != std::string_view::npos;
       at = text.find(written, at + 1)) {
    const std::size_t end = at + written.size();
    const bool wholeSymbol = end >= text.size() || !isSmall(text[end]);
    // A natural element, not the symbol inside a label "[13C]".
    const bool inLabel =
        atom.massNumber == 0 && at > 0 && text[at - 1] >= '0' && text[at - 1] <= '9';
    if (wholeSymbol && !inLabel) return at;
  }
  if (atom.atomicNumber == 1 && (atom.massNumber == 2 || atom.massNumber == 3)) {
    const char letter = atom.massNumber == 2 ? 'D' : 'T';
    for (std::size_t at = text.find(letter); at != std::string_view::npos;
         at = text.find(letter, at + 1))
      if (at + 1 >= text.size() || !isSmall(text[at + 1])) return at;
  }
  return 0;
}

FormulaError errorAt(std::string_view text, std::size_t index, const std::string& reason) {
  const std::size_t place = characterAt(text, index);
  return FormulaError{place, reason + " (at character " + std::to_string(place) + ")"};
}

}  // namespace

std::variant<std::vector<ElementCount>, FormulaError> readElementCounts(std::string_view formula) {
  ChemicalFormula parsed;
  if (std::optional<FormulaError> error = parseChemicalFormula(formula, parsed)) return *error;
  if (parsed.charge != 0) {
    std::size_t at = formula.find_last_of('^');
    if (at == std::string_view::npos) at = formula.find_last_of("+-");
    return errorAt(formula, at,
                   "a charge: the isotope pattern is the neutral molecule's, so write the "
                   "formula without it");
  }
  std::vector<ElementCount> counts;
  counts.reserve(parsed.atoms.size());
  for (const AtomCount& atom : parsed.atoms) {
    if (atom.count > kMostAtoms)
      return errorAt(formula, firstStanding(formula, atom),
                     "more than " + std::to_string(kMostAtoms) + " atoms of " + atomName(atom));
    if (atom.massNumber != 0) {
      const PureNuclide& nuclide = pureNuclide(atom.atomicNumber, atom.massNumber);
      counts.push_back({nuclide.name, std::span(&nuclide.isotope, 1), atom.count});
      continue;
    }
    const std::string_view symbol = elementOf(atom.atomicNumber).symbol;
    const auto isotopes = isotopesOf(symbol);
    if (!isotopes) {
      std::string reason = "`" + std::string(symbol) + "` has no natural isotopic composition";
      if (const int a = elementOf(atom.atomicNumber).massNumber; a != 0)
        reason +=
            "; a label such as [" + std::to_string(a) + std::string(symbol) + "] names one nuclide";
      return errorAt(formula, firstStanding(formula, atom), reason);
    }
    counts.push_back({(*isotopes)[0].symbol, *isotopes, atom.count});
  }
  return counts;
}

}  // namespace titralon::formula
