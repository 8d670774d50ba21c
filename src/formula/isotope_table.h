// SPDX-License-Identifier: MIT
#pragma once

// The isotopes the isotope calculator knows: their masses and natural abundances.

#include <array>
#include <string_view>

namespace titralon::formula {

// Masses and natural abundances of the isotopes the isotope calculator
// weighs. F, P and I have one isotope each (abundance 1, heavy fields 0);
// oxygen has only the two listed, whose abundances add up to less than 1.
struct IsotopePair {
  std::string_view element;
  float lightMass;
  float lightAbundance;
  float heavyMass;
  float heavyAbundance;
};

inline constexpr std::array<IsotopePair, 9> kIsotopeTable{{
    {"C", 12.0f, 0.989f, 13.003355f, 0.011f},
    {"H", 1.007825f, 0.99985f, 2.014f, 0.00015f},
    {"N", 14.003074f, 0.9963f, 15.000108f, 0.0037f},
    {"O", 15.994915f, 0.99762f, 17.99916f, 0.002f},
    {"Cl", 34.96885f, 0.7577f, 36.965904f, 0.2423f},
    {"Br", 78.918335f, 0.5069f, 80.91629f, 0.4931f},
    {"F", 18.9984f, 1.0f, 0.0f, 0.0f},
    {"P", 30.97376f, 1.0f, 0.0f, 0.0f},
    {"I", 126.90447f, 1.0f, 0.0f, 0.0f},
}};

inline constexpr const IsotopePair& kCarbon = kIsotopeTable[0];
inline constexpr const IsotopePair& kHydrogen = kIsotopeTable[1];
inline constexpr const IsotopePair& kNitrogen = kIsotopeTable[2];
inline constexpr const IsotopePair& kOxygen = kIsotopeTable[3];
inline constexpr const IsotopePair& kChlorine = kIsotopeTable[4];
inline constexpr const IsotopePair& kBromine = kIsotopeTable[5];
inline constexpr const IsotopePair& kFluorine = kIsotopeTable[6];
inline constexpr const IsotopePair& kPhosphorus = kIsotopeTable[7];
inline constexpr const IsotopePair& kIodine = kIsotopeTable[8];

}  // namespace titralon::formula
