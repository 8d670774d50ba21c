// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <string_view>

// Boiling point and vapour pressure by compound class. A known point (T1, P1)
// is corrected to the normal boiling point Tn at 760 torr; the answer comes
// from Tn and the class slope S. Temperatures in degrees C, pressures in torr.
namespace titralon::equilibrium {

// One compound class: its number, its line on the class table as printed,
// and the table's background behind it (6 brown, 1 blue).
struct CompoundClass {
  int number;
  std::string_view line;
  int background;
};

// The class table, in the order it is shown. The line of class 2 is 115
// characters long: the 7 blanks that continue it on the next row bring
// "nitrotoluene" under the other descriptions.
inline constexpr std::array<CompoundClass, 8> kCompoundClasses{{
    {1, " 1     Anthracene, 1-hexene, trichloroethylene, carbon disulfide, CO, methane", 6},
    {2,
     " 2     Hydrocarbons, ethers, benzaldehyde, benzonitrile, methyl ethyl ketone,          "
     "nitrotoluene, nitrotoluidine",
     6},
    {3, " 3     Amines, esters, acetone, naphthol, nitrobenzene ", 1},
    {4, " 4     Acetic acid, acetophenone, cresol, dimethylamine, dimethyl oxalate", 1},
    {5, " 5     Benzyl alcohol, propionic acid, phenol, methylamine, ammonia", 6},
    {6, " 6     Acetic anhydride, isobutyric acid, water", 6},
    {7, " 7     Butyric acid, ethylene glycol, methanol", 1},
    {8, " 8     Ethanol, n-pentanol", 1},
}};

// Only classes 1 to 8 are accepted; fractions in between are used as typed.
bool isCompoundClass(float c);

// L = 2.8808 - 0.4343 * ln(P): log10(760) - log10(P).
float pressureTerm(float pressure);

// Tn from (T1, P1) for class c: three rounds of t = T1 + shift(t), starting
// at t = T1, with shift(t) = (273.1 + T1) * L1 / (0.0020588 t + 0.2286 c +
// 4.0714 + 0.15 L1).
float normalBoilingPoint(float t1, float p1, float c);

// S = 0.0020588 * Tn + 0.2286 * c + 4.0714.
float classSlope(float tn, float c);

// P2 = exp(2.3026 * (2.8808 - S (Tn - T2) / (273.1 + T2 - 0.15 (Tn - T2)))).
float vaporPressureAt(float tn, float slope, float t2);

// T2 = ((273.1 - 0.15 Tn) L2 - S Tn) / (-L2 - 0.15 L2 - S), L2 = pressureTerm(P2).
float boilingPointAt(float tn, float slope, float p2);

// A vapour pressure above 1520 torr is shown in atmospheres: torr / 760.
bool shownInAtmospheres(float torr);
float torrToAtmospheres(float torr);

}  // namespace titralon::equilibrium
