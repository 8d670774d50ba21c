// SPDX-License-Identifier: MIT
#pragma once

// The masses of a formula beside its formula weight: the monoisotopic mass
// and the m/z of the ions a mass spectrometer sees.

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "formula/chemical_formula.h"
#include "formula/formula_parser.h"
#include "formula/formula_weight.h"

namespace titralon::formula {

// The electron's mass in u, taken off once for each positive charge of an
// ion and added once for each negative one.
inline constexpr double kElectronMass = 0.000548579909;

// An ion as mass spectrometry writes it: "[M+H]+", "[M+2H]2+", "[M-H]-",
// "[2M+Na]+", "[M]+", "[M-H2O+H]+". Inside the brackets a count of
// molecules M (1 when none is written), then adducts, each a sign, a count
// (1 when none is written) and a formula; after them the charge, a count (1
// when none is written) and its sign.
struct Ion {
  std::string text;       // as written
  int molecules = 1;      // the k of [kM...]
  double adductMass = 0;  // the adducts' monoisotopic masses, each with its sign and count
  int charge = 1;         // with its sign
  // The adducts' atoms, each count with its sign and the adduct's count
  // (taken away: negative), repeats summed.
  std::vector<AtomCount> adductAtoms;
};

// Why a text is not an ion, in a sentence that names the fault.
struct IonError {
  std::string message;
};

// Reads an ion; its adducts are formulas of the command line's grammar
// (chemical_formula.h, without a charge), their masses monoisotopic.
std::variant<Ion, IonError> parseIon(std::string_view text);

// The m/z of the ion of a molecule of this monoisotopic mass:
// (k x M + adducts - charge x electron) / |charge|. For caffeine
// (M = 194.080376), [M+H]+ is 194.080376 + 1.007825 - 0.000549 = 195.087652.
double ionMz(const Ion& ion, double moleculeMass);

// Why the ion cannot be formed from a molecule of these atoms (its adducts
// take away atoms that k molecules and the added adducts lack: "no H to take
// away"), or nothing when it can.
std::optional<std::string> whyNoIon(const Ion& ion, const std::vector<AtomCount>& molecule);

// The ions worked out when none is asked for.
inline constexpr std::array<std::string_view, 7> kDefaultIons{
    "[M]+", "[M+H]+", "[M+Na]+", "[M+K]+", "[M+NH4]+", "[M-H]-", "[M+Cl]-"};

// The masses of one formula: the formula weight and percent composition as
// the formula-weight calculator works them out, and the monoisotopic mass
// (each element's count x its isotope mass, summed in formula order at
// double precision).
struct FormulaMasses {
  Composition composition;
  double monoisotopicMass = 0;
};

// A formula that parseFormula refuses gives its ParseFailure; one with a
// symbol the element table does not hold gives the first such symbol.
std::variant<FormulaMasses, ParseFailure, UnknownSymbol> computeMasses(std::string_view formula);

}  // namespace titralon::formula
