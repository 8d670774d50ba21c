// SPDX-License-Identifier: MIT
// The complex roots of a quadratic equation.
#include "math/quadratic_equation.h"

#include <cfloat>
#include <cmath>

#include "math/quadratic_solver.h"
#include "shell/checked.h"
#include "shell/formula_or_accurate.h"

namespace titralon::math {

// Forms the two parts of a complex root pair, dividing in double by 2a, so a must not be 0. The
// scaling at the end keeps b^2 and 4ac within single range.
float complexRealPart(float a, float b) {
  return toSingle(checkedDivide(-static_cast<double>(b), 2.0 * a));
}

float complexImaginaryPart(float a, float b, float c) {
  const double accurate = std::sqrt(-exactDiscriminant(a, b, c)) / (2.0 * a);
  return formulaOrAccurate(
      [&] {
        const double d = discriminant(a, b, c);
        return toSingle(checkedDivide(checkedSqrt(-d), 2.0 * a));
      },
      accurate);
}

Coefficients scaledCoefficients(float a, float b, float c) {
  const double square = static_cast<double>(b) * b;
  const double product = 4.0 * a * static_cast<double>(c);
  const double largest = std::fmax(square, std::fabs(product));
  const bool beyond = !fitsSingle(square) || !fitsSingle(product);
  // When both terms are 0 there is no size to scale by.
  const bool below = largest > 0.0 && largest < FLT_MIN;
  if (!beyond && !below) return {a, b, c};
  int exponent = 0;
  // The root is taken because dividing the coefficients by s divides b^2 and 4ac by s^2. For
  // 1E+20, 1E+20, 1 it is 1E+20, the exponent 67, and b becomes about 0.68.
  std::frexp(std::sqrt(largest), &exponent);
  const auto scaled = [exponent](float v) { return toSingle(std::ldexp(v, -exponent)); };
  return {scaled(a), scaled(b), scaled(c)};
}

}  // namespace titralon::math
