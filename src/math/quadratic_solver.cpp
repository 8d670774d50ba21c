// SPDX-License-Identifier: MIT
// The discriminant and real roots of a quadratic equation, textbook and accurate.
#include "math/quadratic_solver.h"

#include <cmath>

#include "shell/checked.h"

namespace titralon::math {

float discriminant(float a, float b, float c) {
  const double bd = b;
  return toSingle(bd * bd - 4.0 * a * c);
}

namespace {
// One root: sign +1 takes the plus sign before the square root, -1 the minus.
// The square root is rounded to single precision like the discriminant, so
// that for a = 0 it is exactly |b| and one numerator is exactly 0 (zero over
// zero) while the other is -2b.
float root(float a, float b, float c, double sign) {
  const float squareRoot = toSingle(checkedSqrt(discriminant(a, b, c)));
  return toSingle(checkedDivide(-static_cast<double>(b) + sign * squareRoot, 2.0 * a));
}
}  // namespace

float rootPlus(float a, float b, float c) {
  return root(a, b, c, 1.0);
}

float rootMinus(float a, float b, float c) {
  return root(a, b, c, -1.0);
}

RootPair stableRoots(double a, double b, double c, double d) {
  const double squareRoot = std::sqrt(d);  // NaN for d < 0: no real root
  if (b >= 0.0) {
    // q = (-b - sqrt(d)) / 2: q / a is the minus-sign root.
    const double q = -(b + squareRoot) / 2.0;
    if (q == 0.0) return {0.0 / a, 0.0 / a};  // b = d = 0: the double root 0
    return {c / q, q / a};
  }
  // q = (-b + sqrt(d)) / 2 > 0: q / a is the plus-sign root.
  const double q = (squareRoot - b) / 2.0;
  return {q / a, c / q};
}

double exactDiscriminant(float a, float b, float c) {
  const double bd = b;
  return bd * bd - 4.0 * a * c;
}

float stableRootPlus(float a, float b, float c) {
  const RootPair accurate = stableRoots(a, b, c, exactDiscriminant(a, b, c));
  return formulaOrAccurate([&] { return rootPlus(a, b, c); }, accurate.plus);
}

float stableRootMinus(float a, float b, float c) {
  const RootPair accurate = stableRoots(a, b, c, exactDiscriminant(a, b, c));
  return formulaOrAccurate([&] { return rootMinus(a, b, c); }, accurate.minus);
}

}  // namespace titralon::math
