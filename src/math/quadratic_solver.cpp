#include "math/quadratic_solver.h"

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

}  // namespace titralon::math
