// SPDX-License-Identifier: MIT
#pragma once

// Energy and spectroscopic units and their conversion through joules per mole.

#include <array>
#include <string_view>

namespace titralon::units {

// Molar energies against the energy of one photon or molecule.
enum class EnergyKind { Energy, Spectroscopic };

// One unit of the energy calculator. Factors turn a value into joules per
// mole and back; each is a constant of its own, never the other's reciprocal.
// The label is written when the unit is the source: an energy unit puts it
// after itself, a spectroscopic unit after the target. As the target, a unit
// clears the label of its own kind's place.
struct EnergyUnit {
  std::string_view abbreviation;
  EnergyKind kind;
  float toBase;
  float fromBase;
  std::string_view label;
};

// In the order the units are looked up by abbreviation (case counts). For "nm" both factors are
// h * c * N(A) in J nm / mol: the wavelength is inverted on the way.
inline constexpr std::array<EnergyUnit, 12> kEnergyUnits{{
    {"cal", EnergyKind::Energy, 4.1868f, 0.238846f, "/mol"},
    {"J", EnergyKind::Energy, 1.0f, 1.0f, "/mol"},
    {"kcal", EnergyKind::Energy, 4186.8f, 0.000238846f, "/mol"},
    {"kJ", EnergyKind::Energy, 1000.0f, 0.001f, "/mol"},
    {"nm", EnergyKind::Spectroscopic, 119626000.0f, 119626000.0f, "/mole"},
    {"K", EnergyKind::Spectroscopic, 11.9627f, 0.08359301f, "/mole"},
    {"eV", EnergyKind::Spectroscopic, 96484.5f, 1.0364E-05f, "/mole"},
    {"kW hr", EnergyKind::Energy, 3600000.0f, 2.77778E-07f, "/mol"},
    {"l atm", EnergyKind::Energy, 101.325f, 0.00986923f, "/mol"},
    {"Hz", EnergyKind::Spectroscopic, 3.9904E-10f, 2506000000.0f, "/mole"},
    {"hp hr", EnergyKind::Energy, 2684520.0f, 3.72506E-07f, "/mol"},
    {"ft lb", EnergyKind::Energy, 1.35582f, 0.737562f, "/mole"},
}};

// One conversion as the result line shows it.
struct EnergyConversion {
  const EnergyUnit* source = nullptr;  // null when not recognised
  const EnergyUnit* target = nullptr;  // null when not recognised
  std::string_view sourceLabel;        // printed after the source unit
  std::string_view targetLabel;        // printed after the target unit
  float toBase = 0;                    // 0 when the source is not recognised
  float fromBase = 0;                  // 0 when the target is not recognised
  float working = 0;                   // the value, or its inverse for a wavelength
  bool wavelengthToWavelength = false;

  // factor to base x factor from base x working value, in double and rounded
  // once (the value itself from "nm" to "nm"). Computed when it is printed,
  // after the text before it; past single precision it overflows.
  float result() const;
};

// Looks up both units for a conversion through joules per mole. A wavelength
// is inverted (1 / value) as source and as target, and as target the source
// factor is inverted too; "nm" to "nm" gives the value back. 0 nm, or 0 of any
// recognised unit to nm, divides by zero here.
EnergyConversion convertEnergy(float value, std::string_view source, std::string_view target);

}  // namespace titralon::units
