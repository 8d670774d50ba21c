#pragma once

// The computation of the quadratic-equation screen that the solver does not
// cover: the complex pair for a negative discriminant.
namespace titralon {

// For a negative discriminant d of a*x^2 + b*x + c: the roots are
// real + imaginary*i and real - imaginary*i, with real = -b/(2a) and
// imaginary = sqrt(-d)/(2a) (negative when a < 0).
struct ComplexRoots {
  float real;
  float imaginary;
};
ComplexRoots complexRoots(float a, float b, float d);

}  // namespace titralon
