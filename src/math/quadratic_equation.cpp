// SPDX-License-Identifier: MIT
// The complex roots of a quadratic equation.
#include "math/quadratic_equation.h"

#include "shell/checked.h"

namespace titralon::math {

float complexRealPart(float a, float b) {
  return toSingle(checkedDivide(-static_cast<double>(b), 2.0 * a));
}

float complexImaginaryPart(float a, float d) {
  return toSingle(checkedDivide(checkedSqrt(-static_cast<double>(d)), 2.0 * a));
}

}  // namespace titralon::math
