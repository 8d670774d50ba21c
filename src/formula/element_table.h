// SPDX-License-Identifier: MIT
#pragma once

// The elements of the formula-weight calculator and their atomic weights.

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

#include "formula/element_symbol.h"

namespace titralon::formula {

// One element the formula-weight calculator knows: its symbol and atomic weight.
struct Element {
  ElementSymbol symbol;
  float weight;
};

// The 90 known elements in search order. The weights are the program's own
// table of dated standard weights, used digit for digit as written here and
// not replaced by later published values; only two misprints are mended.
// clang-format off
inline constexpr std::array<Element, 90> kElementTable{{
    {"C", 12.011f},
    {"H", 1.00794f},
    {"O", 15.9994f},
    {"N", 14.0067f},  // the weight of its time; the listed 14.0061 was a misprint
    {"Cl", 35.453f},
    {"Br", 79.904f},
    {"I", 126.905f},
    {"F", 18.9984f},
    {"P", 30.9738f},
    {"S", 32.06f},
    {"Li", 6.941f},
    {"Na", 22.9898f},
    {"K", 39.0983f},
    {"Rb", 85.46779f},
    {"Cs", 132.905f},
    {"Mg", 24.305f},
    {"Ca", 40.08f},
    {"Sr", 87.62f},
    {"Ba", 137.33f},
    {"Cr", 51.996f},
    {"Mn", 54.938f},
    {"Cu", 63.546f},
    {"Hg", 200.59f},
    {"Cd", 112.4f},
    {"Fe", 55.847f},
    {"B", 10.81f},
    {"Be", 9.01218f},
    {"Sn", 118.69f},
    {"Si", 28.086f},
    {"Al", 26.98154f},  // the weight of its time; the listed 26.91854 was a misprint
    {"Se", 78.96f},
    {"Ni", 58.7f},
    {"Pt", 195.09f},
    {"Sc", 44.9559f},
    {"Ti", 47.9f},
    {"V", 50.9414f},
    {"Co", 58.9332f},
    {"Zn", 65.38f},
    {"Ga", 69.72f},
    {"Ge", 72.59f},
    {"As", 74.9216f},
    {"Y", 88.9059f},
    {"Zr", 91.22f},
    {"Nb", 92.9064f},
    {"Mo", 95.94f},
    {"Ru", 101.07f},
    {"Rh", 102.90555f},
    {"Pd", 106.4f},
    {"Ag", 107.868f},
    {"In", 114.82f},
    {"Sb", 121.75f},
    {"Te", 127.6f},
    {"Hf", 178.49f},
    {"Ta", 180.9479f},
    {"W", 183.85f},
    {"Re", 186.207f},
    {"Os", 190.2f},
    {"Ir", 192.22f},
    {"Au", 196.9665f},
    {"Tl", 204.37f},
    {"Pb", 207.2f},
    {"Bi", 208.9804f},
    {"La", 138.9055f},
    {"Ce", 140.12f},
    {"Pr", 140.9077f},
    {"Nd", 144.24f},
    {"Sm", 150.4f},
    {"Eu", 151.96f},
    {"Gd", 157.25f},
    {"Tb", 158.9254f},
    {"Dy", 162.5f},
    {"Ho", 164.9304f},
    {"Er", 167.26f},
    {"Tm", 168.9342f},
    {"Yb", 173.04f},
    {"Lu", 174.97f},
    {"He", 4.0026f},
    {"Ne", 20.179f},
    {"Ar", 39.948f},
    {"Kr", 83.8f},
    {"Xe", 131.29f},
    {"Rn", 222.0f},
    {"Po", 209.0f},
    {"At", 210.0f},
    {"Fr", 223.0f},
    {"Ra", 226.0254f},
    {"Ac", 227.0278f},
    {"Th", 232.0318f},
    {"Pa", 231.0359f},
    {"U", 238.0289f},
}};
// clang-format on

// The place in the table of the first element whose symbol is exactly this
// text (case counts: "Co" is cobalt, "co" and "CO" match nothing), or nothing.
std::optional<std::size_t> findElement(std::string_view symbol);

// The weight of that element, or nothing.
std::optional<float> lookupWeight(std::string_view symbol);

}  // namespace titralon::formula
