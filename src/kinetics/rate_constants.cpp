// SPDX-License-Identifier: MIT
// First-, second- and zero-order rate constants: the y values of each order and the constants
// from the slope.
#include "kinetics/rate_constants.h"

#include <cmath>
#include <numbers>

#include "shell/checked.h"

namespace titralon::kinetics {

RateOrder rateOrderOf(float typed) {
  const int choice = toChoice(typed);
  if (choice == 2) return RateOrder::Second;
  if (choice == 3) return RateOrder::Zero;
  return RateOrder::First;
}

// The match is case-sensitive: "M", "min" or an empty answer counts as seconds.
float secondsPerUnit(std::string_view unit) {
  if (unit == "m") return 60.0f;
  if (unit == "h") return 3600.0f;
  return 1.0f;
}

float toSeconds(float t, float perUnit) {
  return toSingle(static_cast<double>(t) * perUnit);
}

// x must stay below 1, or the division or the logarithm fails; x = 0.5 gives ln 2 = 0.693.
float firstOrderY(float x) {
  return toSingle(checkedLog(checkedDivide(1.0, 1.0 - x)));
}

float secondOrderY(float x, float ao, float bo) {
  const double reacted = static_cast<double>(x) * ao;
  // With x = 0.5, Ao = 2 and Bo = 3, y = ln 3 - ln 4 = -0.288. The slope is then negative, and
  // perConcentration divides it by Ao - Bo = -1, so k2 comes out positive.
  const double first = checkedLog((ao - reacted) * bo);
  return toSingle(first - checkedLog((bo - reacted) * ao));
}

float equalConcentrationY(float x) {
  return toSingle(checkedDivide(x, 1.0 - x));
}

float halfLife(float k) {
  return toSingle(checkedDivide(std::numbers::ln2, k));
}

float perConcentration(float value, float ao, float bo) {
  // This exact comparison must match the one that picks the y form, or the slope gets the wrong
  // divisor.
  const double divisor = ao == bo ? ao : static_cast<double>(ao) - bo;
  return toSingle(checkedDivide(value, divisor));
}

float sigmaPerConcentration(float sigma, float ao, float bo) {
  return std::fabs(perConcentration(sigma, ao, bo));
}

}  // namespace titralon::kinetics
