// SPDX-License-Identifier: MIT
#pragma once

// Activation parameters of transition-state theory: enthalpy dH (cal),
// entropy dS (cal/deg) and free energy dG (cal) of activation, and rate
// constants, with R = 1.988 cal/(mol K) and k = 2.08358E+10 * T * exp(-dG/RT).
// Temperatures in kelvin; the conversions from what is typed and to what is
// printed, and dG = dH - T*dS, are chemistry::toKelvin, toCalories,
// toKilocalories and freeEnergy.
namespace titralon::kinetics {

enum class ActivationChoice {
  EnthalpyAndEntropy = 1,
  FreeEnergy,
  RateFromFreeEnergy,
  RateFromEnthalpyAndEntropy
};

// The typed choice rounded (halves to even): 2, 3 and 4 select those
// calculations, every other value of 0..255 the first. Below 0 or above 255
// raises IllegalFunctionCall, outside the 16-bit range Overflow.
ActivationChoice activationChoiceOf(float typed);

// dH = ln((k1 / (T1*k2)) * T2) / (T1 - T2) * R * T1 * T2
float activationEnthalpy(float k1, float k2, float t1, float t2);
// dS = dH/T1 + R*ln(k1) - R*ln(2.08358E+10 * T1)
float activationEntropy(float enthalpy, float k1, float t1);
// dG = (ln(2.08358E+10 * T1) - ln(k1)) * R * T1
float freeEnergyFromRate(float k1, float t1);
// k1 = exp(-dG / (R*T1)) * 2.08358E+10 * T1
float rateFromFreeEnergy(float freeEnergy, float t1);

}  // namespace titralon::kinetics
