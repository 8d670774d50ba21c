// SPDX-License-Identifier: MIT
#pragma once

// The mass of each element's most abundant isotope, for monoisotopic and ion masses.

#include <array>
#include <optional>
#include <string_view>

#include "formula/element_symbol.h"
#include "formula/element_table.h"

namespace titralon::formula {

// One element's isotope for the monoisotopic mass: its mass number and its
// atomic mass in u.
struct MonoisotopicMass {
  ElementSymbol symbol;
  int massNumber;
  double mass;
};

// The elements of the formula-weight table, in its order, each with its most
// abundant isotope (natural abundances as IUPAC gives them); for an element
// without a stable isotope, its longest-lived one. The masses are the
// unrounded atomic masses of the Ame2020 atomic mass evaluation (W.J. Huang,
// M. Wang, F.G. Kondev, G. Audi, S. Naimi, Chinese Physics C 45, 030002 and
// 030003, 2021), in u.
// clang-format off
inline constexpr std::array<MonoisotopicMass, 90> kMonoisotopicTable{{
    {"C", 12, 12.0},
    {"H", 1, 1.007825031898},
    {"O", 16, 15.99491461926},
    {"N", 14, 14.00307400425},
    {"Cl", 35, 34.968852694},
    {"Br", 79, 78.918337574},
    {"I", 127, 126.904472592},
    {"F", 19, 18.99840316207},
    {"P", 31, 30.97376199768},
    {"S", 32, 31.97207117354},
    {"Li", 7, 7.01600343426},
    {"Na", 23, 22.98976928195},
    {"K", 39, 38.96370648482},
    {"Rb", 85, 84.91178973604},
    {"Cs", 133, 132.905451958},
    {"Mg", 24, 23.985041689},
    {"Ca", 40, 39.962590850},
    {"Sr", 88, 87.905612253},
    {"Ba", 138, 137.905247059},
    {"Cr", 52, 51.940504714},
    {"Mn", 55, 54.938043040},
    {"Cu", 63, 62.929597119},
    {"Hg", 202, 201.970643604},
    {"Cd", 114, 113.903364998},
    {"Fe", 56, 55.934935537},
    {"B", 11, 11.009305166},
    {"Be", 9, 9.012183062},
    {"Sn", 120, 119.902202557},
    {"Si", 28, 27.97692653442},
    {"Al", 27, 26.981538408},
    {"Se", 80, 79.916521761},
    {"Ni", 58, 57.935341650},
    {"Pt", 195, 194.964794325},
    {"Sc", 45, 44.955907051},
    {"Ti", 48, 47.947940677},
    {"V", 51, 50.943957664},
    {"Co", 59, 58.933193524},
    {"Zn", 64, 63.929141776},
    {"Ga", 69, 68.925573528},
    {"Ge", 74, 73.921177760},
    {"As", 75, 74.921594562},
    {"Y", 89, 88.905838156},
    {"Zr", 90, 89.904698755},
    {"Nb", 93, 92.906373170},
    {"Mo", 98, 97.905403609},
    {"Ru", 102, 101.904340312},
    {"Rh", 103, 102.905494081},
    {"Pd", 106, 105.903480287},
    {"Ag", 107, 106.905091509},
    {"In", 115, 114.903878772},
    {"Sb", 121, 120.903811353},
    {"Te", 130, 129.906222745},
    {"Hf", 180, 179.946559537},
    {"Ta", 181, 180.947998528},
    {"W", 184, 183.950933180},
    {"Re", 187, 186.955752217},
    {"Os", 192, 191.961478765},
    {"Ir", 193, 192.962923753},
    {"Au", 197, 196.966570103},
    {"Tl", 205, 204.974427318},
    {"Pb", 208, 207.976652005},
    {"Bi", 209, 208.980398599},
    {"La", 139, 138.906362927},
    {"Ce", 140, 139.905448433},
    {"Pr", 141, 140.907659604},
    {"Nd", 142, 141.907728824},
    {"Sm", 152, 151.919738646},
    {"Eu", 153, 152.921236789},
    {"Gd", 158, 157.924111200},
    {"Tb", 159, 158.925353707},
    {"Dy", 164, 163.929180819},
    {"Ho", 165, 164.930329116},
    {"Er", 166, 165.930301067},
    {"Tm", 169, 168.934218956},
    {"Yb", 174, 173.938867545},
    {"Lu", 175, 174.940777211},
    {"He", 4, 4.00260325413},
    {"Ne", 20, 19.99244017525},
    {"Ar", 40, 39.96238312204},
    {"Kr", 84, 83.91149772708},
    {"Xe", 132, 131.90415508346},
    {"Rn", 222, 222.017576017},  // no stable isotope: the longest-lived
    {"Po", 209, 208.982430361},  // no stable isotope: the longest-lived
    {"At", 210, 209.987147423},  // no stable isotope: the longest-lived
    {"Fr", 223, 223.019734241},  // no stable isotope: the longest-lived
    {"Ra", 226, 226.025408186},  // no stable isotope: the longest-lived
    {"Ac", 227, 227.027750594},  // no stable isotope: the longest-lived
    {"Th", 232, 232.038053606},
    {"Pa", 231, 231.035882500},
    {"U", 238, 238.050786936},
}};
// clang-format on

// Both tables hold the same elements in the same order.
constexpr bool sameElementsAsWeights() {
  for (std::size_t i = 0; i < kElementTable.size(); ++i)
    if (kMonoisotopicTable[i].symbol != kElementTable[i].symbol) return false;
  return kMonoisotopicTable.size() == kElementTable.size();
}
static_assert(sameElementsAsWeights());

// The isotope mass of an element symbol (exact, case-sensitive); nothing for
// a symbol the table does not hold.
std::optional<double> lookupMonoisotopicMass(std::string_view symbol);

}  // namespace titralon::formula
