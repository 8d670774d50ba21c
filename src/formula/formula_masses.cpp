// SPDX-License-Identifier: MIT
// The monoisotopic mass of a formula and the m/z of its ions.
#include "formula/formula_masses.h"

#include <cstdlib>
#include <optional>
#include <utility>

#include "formula/atomic_weights.h"
#include "formula/monoisotopic_table.h"

namespace titralon::formula {

namespace {

// Reads ion notation and formulas into the numbers a mass calculation needs. parseIon consumes its
// text from left to right, taking the molecule count, the signed adducts and then the charge, and
// returns an error at the first part that does not fit. The resulting Ion goes to ionMz, which
// combines it with a molecule's mass, and to whyNoIon, which sets atoms taken away against those
// of the molecule. computeMasses is a separate path that parses a formula once and uses the same
// entries for both its monoisotopic mass and its composition.
bool isDigit(char ch) {
  return ch >= '0' && ch <= '9';
}

// Reads the digits at the front of text (nothing when there are none); at
// most four, so that the count stays small.
std::optional<int> takeCount(std::string_view& text) {
  std::size_t n = 0;
  int value = 0;
  while (n < text.size() && isDigit(text[n]) && n < 4) value = value * 10 + (text[n++] - '0');
  if (n == 0) return std::nullopt;
  // A fifth digit stays in the text for the caller to meet: "[M+H]12345+" yields a charge count of
  // 1234, then fails because "5+" is not a lone sign.
  text.remove_prefix(n);
  return value;
}

// Count x mass for each entry, in formula order; nothing when a symbol is not in the table.
std::optional<double> sumIsotopeMasses(const std::vector<FormulaEntry>& entries,
                                       std::string* unknown) {
  double sum = 0;
  for (const FormulaEntry& e : entries) {
    const std::optional<double> mass = lookupMonoisotopicMass(e.symbol);
    if (!mass) {
      // The caller may pass null when it does not need the symbol; on success the string is left
      // untouched.
      if (unknown) *unknown = e.symbol;
      return std::nullopt;
    }
    // The float count is widened first, so product and sum keep double precision.
    sum += static_cast<double>(e.count) * *mass;
  }
  return sum;
}

IonError notAnIon(std::string_view text, std::string_view why) {
  std::string message(1, '\'');
  message.append(text).append("' is not an ion (").append(why);
  message.append("; ions are written like [M+H]+, [M+2H]2+ or [M-H]-)");
  return {std::move(message)};
}

}  // namespace

std::variant<Ion, IonError> parseIon(std::string_view text) {
  Ion ion;
  ion.text = std::string(text);
  std::string_view rest = text;
  if (rest.empty() || rest.front() != '[') return notAnIon(text, "no opening bracket");
  rest.remove_prefix(1);
  if (const std::optional<int> k = takeCount(rest)) ion.molecules = *k;
  if (ion.molecules < 1) return notAnIon(text, "no molecule");
  if (rest.empty() || rest.front() != 'M') return notAnIon(text, "no M for the molecule");
  rest.remove_prefix(1);
  ChemicalFormula adduct;
  while (!rest.empty() && (rest.front() == '+' || rest.front() == '-')) {
    const int sign = rest.front() == '+' ? 1 : -1;
    rest.remove_prefix(1);
    // A missing count means 1, but a written 0 stays 0 and is refused next.
    const int count = takeCount(rest).value_or(1);
    if (count < 1) return notAnIon(text, "an adduct counted 0 times");
    // The adduct runs to the next sign or to the ion's closing bracket; its
    // own brackets ([13C]) nest.
    std::size_t end = 0;
    // In "[M+[13C]H3]+" the bracket after 13C takes depth from 1 back to 0, and the next one, met
    // at depth 0, ends the adduct. Bracket kinds are not told apart here.
    for (int depth = 0; end < rest.size(); ++end) {
      const char c = rest[end];
      if (c == '[' || c == '(' || c == '{') ++depth;
      if ((c == ']' || c == ')' || c == '}') && depth-- == 0) break;
      if (depth == 0 && (c == '+' || c == '-')) break;
    }
    const std::string_view formula = rest.substr(0, end);
    if (formula.empty()) return notAnIon(text, "an adduct without a formula");
    rest.remove_prefix(formula.size());
    if (const std::optional<FormulaError> error = parseChemicalFormula(formula, adduct))
      return IonError{"the ion " + ion.text +
                      " has an adduct that is not a formula: " + error->message};
    for (const AtomCount& a : adduct.atoms) {
      ion.adductMass += sign * count * static_cast<double>(a.count) * exactMassOf(a);
      AtomCount signedAtoms = a;
      // Widening the sign to 64 bits first keeps the product with the count out of int arithmetic.
      signedAtoms.count *= static_cast<std::int64_t>(sign) * count;
      // Entries are appended without merging, so an element used by two adducts appears twice and
      // readers must add them up.
      ion.adductAtoms.push_back(signedAtoms);
    }
  }
  if (rest.empty() || rest.front() != ']') return notAnIon(text, "no closing bracket");
  rest.remove_prefix(1);
  const int charges = takeCount(rest).value_or(1);
  // Exactly one character may remain, which also refuses anything after the sign.
  if (rest.size() != 1 || (rest.front() != '+' && rest.front() != '-'))
    return notAnIon(text, "no charge after the bracket");
  // ionMz divides by the charge, so 0 must not get through.
  if (charges < 1) return notAnIon(text, "a charge of 0");
  ion.charge = rest.front() == '+' ? charges : -charges;
  return ion;
}

std::optional<std::string> whyNoIon(const Ion& ion, const std::vector<AtomCount>& molecule) {
  for (std::size_t i = 0; i < ion.adductAtoms.size(); ++i) {
    const AtomCount& a = ion.adductAtoms[i];
    if (a.count >= 0) continue;
    // Each element or nuclide once, at its first place in the adducts.
    bool seen = false;
    for (std::size_t j = 0; j < i; ++j)
      seen = seen || (ion.adductAtoms[j].atomicNumber == a.atomicNumber &&
                      ion.adductAtoms[j].massNumber == a.massNumber);
    if (seen) continue;
    std::int64_t net = 0;
    // Additions offset removals: in [M-H2O+H]+ hydrogen nets -2 + 1 = -1, so one H in the molecule
    // is enough.
    for (const AtomCount& b : ion.adductAtoms)
      if (b.atomicNumber == a.atomicNumber && b.massNumber == a.massNumber) net += b.count;
    std::int64_t there = 0;
    for (const AtomCount& m : molecule)
      if (m.atomicNumber == a.atomicNumber && m.massNumber == a.massNumber)
        there += m.count * ion.molecules;
    // For [2M-3H]3- and a molecule with one H, there is 2 and net is -3, so the ion is refused
    // with 3 to take away from 2.
    if (there + net >= 0) continue;
    const std::string name = atomName(a);
    if (there == 0) return "no " + name + " to take away";
    return std::to_string(-net) + " " + name + " to take away from " + std::to_string(there);
  }
  return std::nullopt;
}

double ionMz(const Ion& ion, double moleculeMass) {
  // Subtracting the signed charge removes electrons for a positive ion and adds them for a
  // negative one.
  const double mass = ion.molecules * moleculeMass + ion.adductMass - ion.charge * kElectronMass;
  return mass / std::abs(ion.charge);
}

std::variant<FormulaMasses, ParseFailure, UnknownSymbol> computeMasses(std::string_view formula) {
  ParseResult parsed = parseFormula(formula);
  if (auto* failure = std::get_if<ParseFailure>(&parsed)) return std::move(*failure);
  auto& entries = std::get<std::vector<FormulaEntry>>(parsed);
  // The two tables hold the same elements: a symbol is unknown to both or to neither.
  std::string unknown;
  const std::optional<double> mono = sumIsotopeMasses(entries, &unknown);
  if (!mono) return UnknownSymbol{unknown};
  // The entries are moved away here, so the monoisotopic sum has to come first.
  std::variant<Composition, UnknownSymbol> composition = computeComposition(std::move(entries));
  if (auto* u = std::get_if<UnknownSymbol>(&composition)) return std::move(*u);
  return FormulaMasses{std::move(std::get<Composition>(composition)), *mono};
}

}  // namespace titralon::formula
