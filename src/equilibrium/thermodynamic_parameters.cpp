// SPDX-License-Identifier: MIT
// Enthalpy, entropy, free energy and equilibrium constants, in single precision.
#include "equilibrium/thermodynamic_parameters.h"

#include <cmath>

#include "chemistry/thermochemistry.h"
#include "shell/checked.h"

namespace titralon::equilibrium {

using chemistry::kGasConstant;

namespace {

// K = e^exponent. A K past the single-precision range exists, but this
// program cannot hold it: the message says so in place of a bare overflow.
float constantOf(double exponent) {
  const double k = std::exp(exponent);
  if (!fitsSingle(k))
    raiseCondition(Condition::Overflow, 0, "K is larger than this program can hold (3.4E+38).");
  return static_cast<float>(k);
}

}  // namespace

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
  const double g = enthalpy - static_cast<double>(t) * entropy;
  return constantOf(checkedDivide(-g, static_cast<double>(t) * kGasConstant));
}

float constantFromFreeEnergy(float freeEnergy, float t) {
  return constantOf(
      checkedDivide(-static_cast<double>(freeEnergy), static_cast<double>(t) * kGasConstant));
}

}  // namespace titralon::equilibrium
