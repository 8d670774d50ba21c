// SPDX-License-Identifier: MIT
#pragma once

// Formulas as chemists write them, for the command line (the formula-weight
// screen keeps its own parser, formula_parser.h):
//   groups in ( ), [ ] and { }, nested, each with a count     Ca3(PO4)2, [Cu(NH3)4]SO4
//   hydrates and adducts after . or · or *, with a count      CuSO4·5H2O, CaCl2.2H2O
//   isotope labels                                            [13C]H4, CD3OD, T2O
//   a charge after a caret, or a final lone sign for one      Fe^2+, SO4^2-, NH4+, Cl-
// Counts run up to 1,000,000; a formula has no length limit.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace titralon::formula {

// The largest count a formula may write.
inline constexpr std::int64_t kMaxFormulaCount = 1'000'000;

// One element or labelled nuclide of a formula with its total count.
struct AtomCount {
  int atomicNumber = 0;
  int massNumber = 0;  // 0: the element as nature mixes it; else the nuclide of a label
  std::int64_t count = 0;
  friend bool operator==(const AtomCount&, const AtomCount&) = default;
};

// A parsed formula: the elements and nuclides in the order they first stand
// (repeats summed), and the charge (0 for a neutral formula).
struct ChemicalFormula {
  std::vector<AtomCount> atoms;
  int charge = 0;
};

// Why a text is not a formula: the place (its character, counted from 1)
// and the reason, as one sentence: "`cl` is not a symbol; Cl? (at character 1)".
struct FormulaError {
  std::size_t position = 0;
  std::string message;
};

// Parses the text into `out` (cleared first; reused by a batch, so that its
// storage stays). Blanks at the ends are dropped first; the empty text is an
// error. Returns the error, or nothing when the text is a formula.
std::optional<FormulaError> parseChemicalFormula(std::string_view text, ChemicalFormula& out);

// A peptide given by its one-letter amino acids (ACDEFGHIKLMNPQRSTVWY, and
// U and O for selenocysteine and pyrrolysine): the residues and one water.
std::optional<FormulaError> parsePeptide(std::string_view sequence, ChemicalFormula& out);

// The mass in u of one atom: its exact mass (the monoisotopic isotope of an
// element, the nuclide of a label) and its average mass (the element's
// atomic weight, atomic_weights.h, or the nuclide's mass for a label).
double exactMassOf(const AtomCount& atom);
double averageMassOf(const AtomCount& atom);

// The name of an atom in a composition: its symbol, or for a label the
// nuclide in brackets ("[13C]", "[2H]").
std::string atomName(const AtomCount& atom);

}  // namespace titralon::formula
