// SPDX-License-Identifier: MIT
#pragma once

// The thermochemistry the equilibrium and kinetics calculators share:
// temperatures typed in degrees C and computed in kelvin, energies typed and
// printed in kcal and computed in cal, the gas constant in cal, and the free
// energy from an enthalpy and an entropy. Every value is single precision as
// stored; every failure raises its condition.
namespace titralon::chemistry {

// Added to every typed temperature: 273.16, not 273.15.
inline constexpr float kKelvinOffset = 273.16f;
// R in cal/(mol K).
inline constexpr float kGasConstant = 1.988f;

// Degrees C to kelvin: t + 273.16.
float toKelvin(float celsius);

// cal to kcal (* .001), for every printed energy, and kcal to cal (1000 *),
// for every typed one.
float toKilocalories(float calories);
float toCalories(float kilocalories);

// dG = dH - T * dS (cal, cal/deg, kelvin).
float freeEnergy(float enthalpy, float entropy, float t);

}  // namespace titralon::chemistry
