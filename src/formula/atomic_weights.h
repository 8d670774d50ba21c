// SPDX-License-Identifier: MIT
#pragma once

// Today's atomic weights of all 118 elements, for the command line's formula
// weights (the screens keep their own dated table, element_table.h).

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "formula/element_symbol.h"

namespace titralon::formula {

// One element: its symbol and its atomic weight in u. For an element with a
// standard atomic weight, that weight (for an element the table gives as an
// interval, its conventional value); for an element without one, the atomic
// mass of its longest-lived isotope, `massNumber` naming it (0 otherwise).
struct AtomicWeight {
  ElementSymbol symbol;
  double weight;
  int massNumber = 0;
};

// The elements by atomic number, H first. Standard atomic weights of the
// CIAAW (Commission on Isotopic Abundances and Atomic Weights of IUPAC):
// "Standard atomic weights of the elements 2021", T. Prohaska et al., Pure
// and Applied Chemistry 94 (2022) 573-600, with the changes of 2024 for
// zirconium (91.222), gadolinium (157.249) and lutetium (174.96669). The
// fourteen elements given as an interval take the conventional value of that
// report (H 1.008, Li 6.94, B 10.81, C 12.011, N 14.007, O 15.999, Mg 24.305,
// Si 28.085, S 32.06, Cl 35.45, Ar 39.95, Br 79.904, Tl 204.38, Pb 207.2).
// The elements without a standard atomic weight take the atomic mass of their
// longest-lived isotope (by the half-lives of NUBASE2020) from the AME2020
// atomic mass evaluation (W.J. Huang et al., M. Wang et al., Chinese Physics
// C 45, 030002 and 030003, 2021).
// clang-format off
inline constexpr std::array<AtomicWeight, 118> kAtomicWeights{{
    {"H", 1.008}, {"He", 4.002602}, {"Li", 6.94}, {"Be", 9.0121831}, {"B", 10.81},
    {"C", 12.011}, {"N", 14.007}, {"O", 15.999}, {"F", 18.998403162}, {"Ne", 20.1797},
    {"Na", 22.98976928}, {"Mg", 24.305}, {"Al", 26.9815384}, {"Si", 28.085},
    {"P", 30.973761998}, {"S", 32.06}, {"Cl", 35.45}, {"Ar", 39.95}, {"K", 39.0983},
    {"Ca", 40.078}, {"Sc", 44.955907}, {"Ti", 47.867}, {"V", 50.9415}, {"Cr", 51.9961},
    {"Mn", 54.938043}, {"Fe", 55.845}, {"Co", 58.933194}, {"Ni", 58.6934}, {"Cu", 63.546},
    {"Zn", 65.38}, {"Ga", 69.723}, {"Ge", 72.630}, {"As", 74.921595}, {"Se", 78.971},
    {"Br", 79.904}, {"Kr", 83.798}, {"Rb", 85.4678}, {"Sr", 87.62}, {"Y", 88.905838},
    {"Zr", 91.222}, {"Nb", 92.90637}, {"Mo", 95.95}, {"Tc", 96.906360720, 97},
    {"Ru", 101.07}, {"Rh", 102.90549}, {"Pd", 106.42}, {"Ag", 107.8682}, {"Cd", 112.414},
    {"In", 114.818}, {"Sn", 118.710}, {"Sb", 121.760}, {"Te", 127.60}, {"I", 126.90447},
    {"Xe", 131.293}, {"Cs", 132.90545196}, {"Ba", 137.327}, {"La", 138.90547},
    {"Ce", 140.116}, {"Pr", 140.90766}, {"Nd", 144.242}, {"Pm", 144.912755748, 145},
    {"Sm", 150.36}, {"Eu", 151.964}, {"Gd", 157.249}, {"Tb", 158.925354}, {"Dy", 162.500},
    {"Ho", 164.930329}, {"Er", 167.259}, {"Tm", 168.934219}, {"Yb", 173.045},
    {"Lu", 174.96669}, {"Hf", 178.486}, {"Ta", 180.94788}, {"W", 183.84}, {"Re", 186.207},
    {"Os", 190.23}, {"Ir", 192.217}, {"Pt", 195.084}, {"Au", 196.966570}, {"Hg", 200.592},
    {"Tl", 204.38}, {"Pb", 207.2}, {"Bi", 208.98040},
    {"Po", 208.982430361, 209}, {"At", 209.987147423, 210}, {"Rn", 222.017576017, 222},
    {"Fr", 223.019734241, 223}, {"Ra", 226.025408186, 226}, {"Ac", 227.027750594, 227},
    {"Th", 232.0377}, {"Pa", 231.03588}, {"U", 238.02891},
    {"Np", 237.048171640, 237}, {"Pu", 244.064204401, 244}, {"Am", 243.061379889, 243},
    {"Cm", 247.070352678, 247}, {"Bk", 247.070305889, 247}, {"Cf", 251.079587171, 251},
    {"Es", 252.082979173, 252}, {"Fm", 257.095105419, 257}, {"Md", 258.098433634, 258},
    {"No", 259.100998364, 259}, {"Lr", 266.119874, 266}, {"Rf", 267.121787, 267},
    {"Db", 268.125669, 268}, {"Sg", 269.128495, 269}, {"Bh", 270.133366, 270},
    {"Hs", 269.133649, 269}, {"Mt", 278.156487, 278}, {"Ds", 281.164545, 281},
    {"Rg", 282.169343, 282}, {"Cn", 285.177227, 285}, {"Nh", 286.182456, 286},
    {"Fl", 289.190517, 289}, {"Mc", 290.196235, 290}, {"Lv", 293.204583, 293},
    {"Ts", 294.210840, 294}, {"Og", 294.213979, 294},
}};
// clang-format on

// The atomic number of an element symbol (exact, case-sensitive), or 0.
int atomicNumberOf(std::string_view symbol);

// The element of an atomic number from 1 to 118.
inline const AtomicWeight& elementOf(int atomicNumber) {
  return kAtomicWeights[static_cast<std::size_t>(atomicNumber - 1)];
}

// The monoisotopic mass of an element: its most abundant isotope's AME2020
// mass (monoisotopic_table.h), or for an element without a stable isotope
// that table leaves out, its longest-lived isotope's, as above.
double monoisotopicMassOf(int atomicNumber);

// The exact AME2020 mass of a nuclide that formulas may name as a label
// ([13C], [2H], D, T): an element's monoisotopic nuclide, any isotope of its
// natural composition (isotopic_compositions.h), or the radioactive tracers
// 3H and 14C; nothing for another nuclide.
std::optional<double> nuclideMass(int atomicNumber, int massNumber);

}  // namespace titralon::formula
