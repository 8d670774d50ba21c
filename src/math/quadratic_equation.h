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
// imaginary = sqrt(-d)/(2a), negative when a < 0
float complexImaginaryPart(float a, float d);

}  // namespace titralon::math
