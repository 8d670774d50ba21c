#pragma once

// Equilibrium constants and the enthalpy, entropy and free energy of a
// reaction. Temperatures in kelvin (typed degrees C plus 273.16), energies
// in cal, entropies in cal/deg; R = 1.988 cal/(mol K).
namespace titralon::equilibrium {

// Degrees C to kelvin: t + 273.16.
float toKelvin(float celsius);

// dH = ln(K1/K2) / (T1 - T2) * R * T1 * T2 (van 't Hoff, two points).
float vantHoffEnthalpy(float k1, float k2, float t1, float t2);
// dS = (ln(K1) * R * T1 + dH) / T1.
float vantHoffEntropy(float k1, float t1, float enthalpy);

// dG = -R * T * ln(K).
float freeEnergyFromConstant(float k, float t);

// dG = dH - T * dS.
float freeEnergy(float enthalpy, float entropy, float t);
// K = exp(-(dH - T * dS) / (T * R)).
float constantFromEnthalpyEntropy(float enthalpy, float entropy, float t);

// K = exp(-dG / (T * R)).
float constantFromFreeEnergy(float freeEnergy, float t);

// Energies are typed and printed in kcal: cal x 0.001, and 1000 x kcal.
float toKilocalories(float calories);
float fromKilocalories(float kilocalories);

}  // namespace titralon::equilibrium
