// SPDX-License-Identifier: MIT
#pragma once

// The computation of the quadratic-equation screen that the solver does not
// cover: the complex pair for a negative discriminant.
namespace titralon::math {

// For a negative discriminant d of a*x^2 + b*x + c the roots are
// real + imaginary*i and real - imaginary*i. Each part is computed just before
// it is printed, so a failure shows after what came before it.
// real = -b/(2a)
float complexRealPart(float a, float b);
// imaginary = sqrt(-d)/(2a), negative when a < 0, where d is the discriminant
// rounded to single precision; by the printed-digits rule against the same
// quotient of the discriminant in double (d's own rounding can move the
// seventh digit).
float complexImaginaryPart(float a, float b, float c);

// The coefficients of one equation.
struct Coefficients {
  float a;
  float b;
  float c;
};

// The same equation, all three coefficients divided by one power of two, where
// the discriminant's terms b^2 and 4ac leave the single-precision range
// (1E+20, 1E+20, 1: b^2 overflows) or fall below its normal numbers
// (1E-30, 1E-30, 1E-30: b^2 - 4ac would round to 0). The power of two brings
// the larger of |b| and sqrt(|4ac|) near 1; it divides exactly and leaves the
// roots as they are. Every other equation is returned as typed, so its
// results stay digit for digit.
Coefficients scaledCoefficients(float a, float b, float c);

}  // namespace titralon::math
