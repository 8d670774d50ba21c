#pragma once

// The discriminant and the two roots of a*x^2 + b*x + c = 0. No state and no
// tests of their own: a = 0 makes a root divide by zero (DivisionByZero, or
// Overflow when the numerator is zero too), a negative discriminant makes the
// square root raise IllegalFunctionCall, and a result past the
// single-precision range raises Overflow. Callers that can meet these cases
// test before they call.
namespace titralon::math {

// b^2 - 4ac, rounded to single precision.
float discriminant(float a, float b, float c);

// (-b + sqrt(b^2 - 4ac)) / (2a); the larger root when a > 0. The
// discriminant is recomputed here, not taken from the caller.
float rootPlus(float a, float b, float c);

// (-b - sqrt(b^2 - 4ac)) / (2a).
float rootMinus(float a, float b, float c);

}  // namespace titralon::math
