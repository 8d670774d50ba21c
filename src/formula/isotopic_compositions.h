// SPDX-License-Identifier: MIT
#pragma once

// The isotopes of the elements as they occur in nature today: each isotope's
// atomic mass and its abundance, for isotope patterns of any formula.

#include <optional>
#include <span>
#include <string_view>

#include "formula/element_symbol.h"

namespace titralon::formula {

// One isotope of an element: its mass number, its atomic mass in u and its
// abundance (a mole fraction; an element's abundances add up to 1).
struct NaturalIsotope {
  ElementSymbol symbol;
  int massNumber;
  double mass;
  double abundance;
};

// Every isotope of the 90 elements of the formula-weight table, element by
// element in order of atomic number, each element's by mass number. The
// masses are the unrounded atomic masses of the Ame2020 atomic mass
// evaluation (W.J. Huang, M. Wang, F.G. Kondev, G. Audi, S. Naimi, Chinese
// Physics C 45, 030002 and 030003, 2021); the abundances the IUPAC
// representative isotopic compositions (M. Berglund, M.E. Wieser, Isotopic
// compositions of the elements 2009, Pure Appl. Chem. 83, 397-410, 2011, as
// NIST's Atomic Weights and Isotopic Compositions, version 4.1, compiles
// them): 13C 0.0107, 2H 0.000115, 17O 0.00038, 18O 0.00205, and the
// long-lived natural ones such as 40K, 115In and 187Re. An element without a
// natural composition (Po, At, Rn, Fr, Ra, Ac) has its longest-lived isotope
// with abundance 1. The sources are named in
// scripts/isotope_data/natural_isotopes.tsv, from which the table is written.
std::span<const NaturalIsotope> naturalIsotopes();

// Where the table comes from, for the command line's help and output.
inline constexpr std::string_view kNaturalIsotopesSource =
    "Ame2020 masses, IUPAC representative isotopic compositions (2009 report, NIST compilation)";

// The isotopes of one element (case-sensitive symbol), or nothing for a
// symbol the table does not know.
std::optional<std::span<const NaturalIsotope>> isotopesOf(std::string_view symbol);

}  // namespace titralon::formula
