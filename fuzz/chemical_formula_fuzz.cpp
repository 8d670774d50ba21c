// SPDX-License-Identifier: MIT
// The command line's formula grammar on any text: a refused formula names a
// place inside the text (or just after it) and a reason; an accepted one has
// each element or nuclide once, with a count, known masses, and a charge only
// when the text ends with a sign. The same text as an ion's adduct is read or
// refused with a message, never more.

#include <string>

#include "formula/atomic_weights.h"
#include "formula/chemical_formula.h"
#include "formula/formula_masses.h"
#include "fuzz_support.h"

namespace f = titralon::formula;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::size_t characters = 0;
  for (const char c : text)
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++characters;
  f::ChemicalFormula formula;
  if (const std::optional<f::FormulaError> error = f::parseChemicalFormula(text, formula)) {
    FUZZ_CHECK(!error->message.empty(), "a refusal without a message for [" + text + "]");
    FUZZ_CHECK(error->position >= 1 && error->position <= characters + 1,
               "place " + std::to_string(error->position) + " outside [" + text + "]");
    FUZZ_CHECK(formula.atoms.empty() && formula.charge == 0, "a refusal with atoms [" + text + "]");
  } else {
    FUZZ_CHECK(!formula.atoms.empty(), "an accepted formula without atoms [" + text + "]");
    for (std::size_t i = 0; i < formula.atoms.size(); ++i) {
      const f::AtomCount& a = formula.atoms[i];
      FUZZ_CHECK(a.atomicNumber >= 1 && a.atomicNumber <= 118, "element in [" + text + "]");
      FUZZ_CHECK(a.count >= 0, "a negative count in [" + text + "]");
      FUZZ_CHECK(a.massNumber == 0 || f::nuclideMass(a.atomicNumber, a.massNumber),
                 "a label without a mass in [" + text + "]");
      FUZZ_CHECK(f::exactMassOf(a) > 0 && f::averageMassOf(a) > 0, "a mass in [" + text + "]");
      for (std::size_t j = 0; j < i; ++j)
        FUZZ_CHECK(formula.atoms[j].atomicNumber != a.atomicNumber ||
                       formula.atoms[j].massNumber != a.massNumber,
                   "an element twice in [" + text + "]");
    }
    const std::size_t end = text.find_last_not_of(" \t");
    const bool signed_ = end != std::string::npos && (text[end] == '+' || text[end] == '-');
    FUZZ_CHECK((formula.charge != 0) == signed_, "a charge without a sign in [" + text + "]");
  }
  const auto ion = f::parseIon("[M+" + text + "]+");
  if (const auto* error = std::get_if<f::IonError>(&ion))
    FUZZ_CHECK(!error->message.empty(), "an ion refused without a message [" + text + "]");
  return 0;
}
