// SPDX-License-Identifier: MIT
// Activation enthalpy, entropy and free energy, and rate constants from them.
#include "kinetics/activation_parameters.h"

#include "chemistry/thermochemistry.h"
#include "shell/checked.h"

namespace titralon::kinetics {

using chemistry::kGasConstant;

namespace {
// As stored, in single precision.
constexpr float kFrequencyPerKelvin = 2.08358e10f;
}  // namespace

ActivationChoice activationChoiceOf(float typed) {
  const int choice = toChoice(typed);
  // Any other choice, 1 included, falls back to EnthalpyAndEntropy.
  if (choice >= 2 && choice <= 4) return static_cast<ActivationChoice>(choice);
  return ActivationChoice::EnthalpyAndEntropy;
}

float activationEnthalpy(float k1, float k2, float t1, float t2) {
  // The ratio is (k1 / t1) / (k2 / t2); its logarithm times R t1 t2 / (t1 - t2) is the enthalpy,
  // so equal temperatures make the divisor below zero.
  const double ratio = checkedDivide(k1, static_cast<double>(t1) * k2) * t2;
  return toSingle(checkedDivide(checkedLog(ratio), static_cast<double>(t1) - t2) * kGasConstant *
                  t1 * t2);
}

// Solves the Eyring equation for the entropy: H / T + R ln k1 - R ln(factor x T). The enthalpy
// must be in the energy unit of kGasConstant.
float activationEntropy(float enthalpy, float k1, float t1) {
  const double perKelvin = checkedDivide(enthalpy, t1);
  const double fromRate = static_cast<double>(kGasConstant) * checkedLog(k1);
  return toSingle(perKelvin + fromRate -
                  kGasConstant * checkedLog(static_cast<double>(kFrequencyPerKelvin) * t1));
}

float freeEnergyFromRate(float k1, float t1) {
  const double lnFactor = checkedLog(static_cast<double>(kFrequencyPerKelvin) * t1);
  return toSingle((lnFactor - checkedLog(k1)) * kGasConstant * t1);
}

float rateFromFreeEnergy(float freeEnergy, float t1) {
  const double exponent =
      checkedDivide(-static_cast<double>(freeEnergy), static_cast<double>(kGasConstant) * t1);
  return toSingle(checkedExp(exponent) * kFrequencyPerKelvin * t1);
}

}  // namespace titralon::kinetics
