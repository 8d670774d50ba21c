// SPDX-License-Identifier: MIT
// Enthalpy, entropy, free energy and equilibrium constants, in single precision.
#include "equilibrium/thermodynamic_parameters.h"

#include "chemistry/thermochemistry.h"
#include "shell/checked.h"

namespace titralon::equilibrium {

using chemistry::kGasConstant;

// Maps the typed menu answer to a calculation and supplies the stateless formulas behind each one,
// which expect kelvin and cal. The formulas go through checked helpers and convert to single
// precision as their last step. vantHoffEntropy needs the dH that vantHoffEnthalpy returns, so
// that one runs first.
ThermodynamicChoice thermodynamicChoiceOf(float typed) {
  const int choice = toChoice(typed);
  if (choice >= 2 && choice <= 4) return static_cast<ThermodynamicChoice>(choice);
  return ThermodynamicChoice::EnthalpyAndEntropy;
}

float vantHoffEnthalpy(float k1, float k2, float t1, float t2) {
  const double lnRatio = checkedLog(checkedDivide(k1, k2));
  // Equal temperatures make the divisor 0, so the two points must differ in T.
  return toSingle(checkedDivide(lnRatio, static_cast<double>(t1) - t2) * kGasConstant * t1 * t2);
}

float vantHoffEntropy(float k1, float t1, float enthalpy) {
  return toSingle(checkedDivide(checkedLog(k1) * kGasConstant * t1 + enthalpy, t1));
}

float freeEnergyFromConstant(float k, float t) {
  return toSingle(checkedLog(k) * -static_cast<double>(kGasConstant) * t);
}

float constantFromEnthalpyEntropy(float enthalpy, float entropy, float t) {
  // For dH = 1000, dS = 2, T = 300, g is 400 and K = exp(-400 / 596.4), about .511.
  const double g = enthalpy - static_cast<double>(t) * entropy;
  return toSingle(checkedExp(checkedDivide(-g, static_cast<double>(t) * kGasConstant)));
}

float constantFromFreeEnergy(float freeEnergy, float t) {
  return toSingle(checkedExp(
      checkedDivide(-static_cast<double>(freeEnergy), static_cast<double>(t) * kGasConstant)));
}

}  // namespace titralon::equilibrium
