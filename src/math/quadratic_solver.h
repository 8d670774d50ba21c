// SPDX-License-Identifier: MIT
#pragma once

#include "shell/formula_or_accurate.h"

// The discriminant and the two roots of a*x^2 + b*x + c = 0.
//
// discriminant, rootPlus and rootMinus are the textbook formulas in single
// precision. They make no tests of their own: a = 0 makes a root divide by
// zero (DivisionByZero, or Overflow when the numerator is zero too), a
// negative discriminant makes the square root raise IllegalFunctionCall, and
// a result past the single-precision range raises Overflow.
//
// The textbook formula subtracts two nearly equal numbers whenever 4ac is
// small beside b^2, and single precision then leaves few or no correct digits
// in the smaller root (x^2 - 10000 x + 1 = 0 gives 0 for 1E-04). stableRoots
// computes both roots without that cancellation, and formulaOrAccurate keeps
// the textbook value wherever it is within 1 % of the accurate one, so that
// every result that was right stays digit for digit.
namespace titralon::math {

// b^2 - 4ac, rounded to single precision.
float discriminant(float a, float b, float c);

// (-b + sqrt(b^2 - 4ac)) / (2a); the larger root when a > 0. The
// discriminant is recomputed here, not taken from the caller.
float rootPlus(float a, float b, float c);

// (-b - sqrt(b^2 - 4ac)) / (2a).
float rootMinus(float a, float b, float c);

// The two roots in double precision, each assigned to the textbook formula it
// equals: plus is (-b + sqrt(d)) / (2a), minus is (-b - sqrt(d)) / (2a).
struct RootPair {
  double plus;
  double minus;
};

// The roots of a*x^2 + b*x + c = 0 whose discriminant b^2 - 4ac is d, which
// the caller supplies in a form that does not cancel. With
// q = -(b + sign(b) sqrt(d)) / 2, a sum of two terms of one sign, the roots
// are q / a and c / q. Nothing is raised: with d < 0 both are NaN; with a = 0
// the root q / a is infinite (or NaN) and c / q is the one root of the linear
// equation b*x + c = 0. For 1, -10000, 1 (d = 99999996): plus = 9999.9999,
// minus = 1.00000001E-04.
RootPair stableRoots(double a, double b, double c, double d);

// b^2 - 4ac of single-precision coefficients in double: b^2 and 4ac are
// exact, so only their difference is rounded.
double exactDiscriminant(float a, float b, float c);

// The roots printed for a real pair (a != 0, discriminant not negative):
// rootPlus and rootMinus wherever they are within 1 % of the roots computed
// without cancellation, those roots otherwise. x^2 - 10000 x + 1 = 0 gives
// 10000 (rootPlus's own value) and 1E-04, where rootMinus alone gives 0.
float stableRootPlus(float a, float b, float c);
float stableRootMinus(float a, float b, float c);

}  // namespace titralon::math
