// SPDX-License-Identifier: MIT
#pragma once

// Equilibrium constants and the enthalpy, entropy and free energy of a
// reaction. Temperatures in kelvin, energies in cal, entropies in cal/deg,
// R = 1.988 cal/(mol K); the conversions from what is typed and to what is
// printed, and dG = dH - T * dS, are chemistry::toKelvin, toCalories,
// toKilocalories and freeEnergy.
namespace titralon::equilibrium {

enum class ThermodynamicChoice {
  EnthalpyAndEntropy = 1,
  FreeEnergyFromConstant,
  ConstantFromEnthalpyAndEntropy,
  ConstantFromFreeEnergy
};

// The typed choice rounded (halves to even): 2, 3 and 4 select those
// calculations, every other value of 0..255 the first. Below 0 or above 255
// raises IllegalFunctionCall, outside the 16-bit range Overflow.
ThermodynamicChoice thermodynamicChoiceOf(float typed);

// dH = ln(K1/K2) / (T1 - T2) * R * T1 * T2 (van 't Hoff, two points).
float vantHoffEnthalpy(float k1, float k2, float t1, float t2);
// dS = (ln(K1) * R * T1 + dH) / T1.
float vantHoffEntropy(float k1, float t1, float enthalpy);

// dG = -R * T * ln(K).
float freeEnergyFromConstant(float k, float t);

// K = exp(-(dH - T * dS) / (T * R)).
float constantFromEnthalpyEntropy(float enthalpy, float entropy, float t);

// K = exp(-dG / (T * R)).
float constantFromFreeEnergy(float freeEnergy, float t);

}  // namespace titralon::equilibrium
