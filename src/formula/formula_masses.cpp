// SPDX-License-Identifier: MIT
// The monoisotopic mass of a formula and the m/z of its ions.
#include "formula/formula_masses.h"

#include <cstdlib>
#include <optional>
#include <utility>

#include "formula/monoisotopic_table.h"

namespace titralon::formula {

namespace {

bool isDigit(char ch) {
  return ch >= '0' && ch <= '9';
}

// Reads the digits at the front of text (nothing when there are none); at
// most four, so that the count stays small.
std::optional<int> takeCount(std::string_view& text) {
  // An absent number gives nothing, so the callers' default of 1 applies, while a written 0 comes
  // back as 0 for them to refuse. A fifth digit stays in the text: in "[M+12345H]+" the count is
  // 1234 and the adduct's formula becomes "5H", which parseFormula refuses.
  std::size_t n = 0;
  int value = 0;
  while (n < text.size() && isDigit(text[n]) && n < 4) value = value * 10 + (text[n++] - '0');
  if (n == 0) return std::nullopt;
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
      // The first unknown symbol in formula order is the one handed back; a caller that doesn't
      // need it may pass null.
      if (unknown) *unknown = e.symbol;
      return std::nullopt;
    }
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

// Works by cutting each accepted piece off the front of rest, so every check looks only at what is
// still unread and the first fault met ends the reading.
std::variant<Ion, IonError> parseIon(std::string_view text) {
  Ion ion;
  ion.text = std::string(text);
  std::string_view rest = text;
  if (rest.empty() || rest.front() != '[') return notAnIon(text, "no opening bracket");
  rest.remove_prefix(1);
  // Without digits the default of 1 stands; a written 0, as in "[0M+H]+", is caught by the next
  // check.
  if (const std::optional<int> k = takeCount(rest)) ion.molecules = *k;
  if (ion.molecules < 1) return notAnIon(text, "no molecule");
  if (rest.empty() || rest.front() != 'M') return notAnIon(text, "no M for the molecule");
  rest.remove_prefix(1);
  while (!rest.empty() && (rest.front() == '+' || rest.front() == '-')) {
    const double sign = rest.front() == '+' ? 1.0 : -1.0;
    rest.remove_prefix(1);
    // The count has to come off before the formula is cut, since parseFormula refuses a leading
    // digit: "+2H" is count 2 and formula "H".
    const int count = takeCount(rest).value_or(1);
    if (count < 1) return notAnIon(text, "an adduct counted 0 times");
    // With no further sign or bracket, end is npos and the formula takes all that is left; "[M+H"
    // then fails below for its missing bracket.
    const std::size_t end = rest.find_first_of("+-]");
    const std::string_view formula = rest.substr(0, end);
    if (formula.empty()) return notAnIon(text, "an adduct without a formula");
    rest.remove_prefix(formula.size());
    const ParseResult parsed = parseFormula(formula);
    if (const auto* failure = std::get_if<ParseFailure>(&parsed))
      return IonError{"the ion " + ion.text + " has an adduct that is not a formula: " +
                      (failure->message.empty() ? std::string(formula) : failure->message)};
    std::string unknown;
    const std::optional<double> mass =
        sumIsotopeMasses(std::get<std::vector<FormulaEntry>>(parsed), &unknown);
    if (!mass) return IonError{"unknown element " + unknown + " in the ion " + ion.text};
    // "+2H" adds 2 x 1.007825 = 2.01565; in "[M-H2O+H]+" the water is subtracted and the hydrogen
    // added.
    ion.adductMass += sign * count * *mass;
  }
  if (rest.empty() || rest.front() != ']') return notAnIon(text, "no closing bracket");
  rest.remove_prefix(1);
  const int charges = takeCount(rest).value_or(1);
  // Exactly one sign must remain, so "[M+H]" and "[M+H]+x" both fail here.
  if (rest.size() != 1 || (rest.front() != '+' && rest.front() != '-'))
    return notAnIon(text, "no charge after the bracket");
  if (charges < 1) return notAnIon(text, "a charge of 0");
  ion.charge = rest.front() == '+' ? charges : -charges;
  return ion;
}

double ionMz(const Ion& ion, double moleculeMass) {
  // The charge must not be 0, which parseIon ensures. For caffeine's [M+2H]2+: 194.080376 +
  // 2.015650 - 0.001097 = 196.094929, halved to 98.047464.
  const double mass = ion.molecules * moleculeMass + ion.adductMass - ion.charge * kElectronMass;
  return mass / std::abs(ion.charge);
}

std::variant<FormulaMasses, ParseFailure, UnknownSymbol> computeMasses(std::string_view formula) {
  ParseResult parsed = parseFormula(formula);
  if (auto* failure = std::get_if<ParseFailure>(&parsed)) return std::move(*failure);
  auto& entries = std::get<std::vector<FormulaEntry>>(parsed);
  // The two tables hold the same elements: a symbol is unknown to both or to neither.
  std::string unknown;
  // This sum must come before computeComposition, which takes the entries by move. An empty
  // formula has no entries and gives a mass of 0.
  const std::optional<double> mono = sumIsotopeMasses(entries, &unknown);
  if (!mono) return UnknownSymbol{unknown};
  std::variant<Composition, UnknownSymbol> composition = computeComposition(std::move(entries));
  if (auto* u = std::get_if<UnknownSymbol>(&composition)) return std::move(*u);
  return FormulaMasses{std::move(std::get<Composition>(composition)), *mono};
}

}  // namespace titralon::formula
