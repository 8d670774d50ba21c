// SPDX-License-Identifier: MIT
#pragma once

#include <cmath>
#include <cstdint>

#include "shell/condition.h"

// The one checked-arithmetic layer. A formula may be computed in double; a
// value is stored through toSingle, which raises overflow past the
// single-precision range. Every operation that can fail raises its condition
// here and nowhere else.
namespace titralon {

// The smallest magnitude that rounds to infinity in single precision: the
// largest float plus half a unit in its last place.
inline constexpr double kSingleOverflow = 0x1.ffffffp127;

// Whether toSingle takes the value: within the single-precision range (not
// NaN). Code that must know in advance where a computation would overflow
// asks this, so its answer is the checked layer's own. Inline, with
// toSingle, because the isotope enumeration stores through them in its
// innermost loops.
inline bool fitsSingle(double value) {
  // Also false for NaN, the result of an invalid operation.
  return std::fabs(value) < kSingleOverflow;
}

// Whether toInt16 takes the value: it rounds into -32768..32767 (not NaN).
bool fitsInt16(double value);

// Rounds to single precision; a value beyond the single-precision range (or
// not a number) raises Overflow.
inline float toSingle(double value) {
  if (!fitsSingle(value)) [[unlikely]]
    raiseCondition(Condition::Overflow);
  return static_cast<float>(value);
}

// a / b. A non-zero value over zero raises DivisionByZero; zero over zero is
// an invalid operation and raises Overflow; a quotient past the
// single-precision range raises Overflow.
double checkedDivide(double a, double b);

// Natural logarithm; zero or a negative argument raises IllegalFunctionCall.
double checkedLog(double x);

// Base-10 logarithm, with the same rule.
double checkedLog10(double x);

// Square root; a negative argument raises IllegalFunctionCall.
double checkedSqrt(double x);

// base ^ exponent. A negative base with a non-integer exponent raises
// IllegalFunctionCall; zero to a negative power raises DivisionByZero; a
// result past the single-precision range raises Overflow.
double checkedPower(double base, double exponent);

// e ^ x; a result past the single-precision range raises Overflow.
double checkedExp(double x);

// Rounds to the nearest integer, halves to even (2.5 gives 2, -0.5 gives 0);
// a result outside -32768..32767 raises Overflow.
std::int16_t toInt16(double value);

// What toChoice gives for a number beyond -32768..32767: no item of any menu
// or choice prompt, so the menu treats it as an unknown item and a choice
// prompt as its wrong answer.
inline constexpr int kUnknownChoice = -1;

// A typed choice (a menu item, the number of a calculation) rounded as by
// toInt16; a result below 0 or above 255 raises IllegalFunctionCall. A number
// that does not round into -32768..32767 is kUnknownChoice: a chemist's typo,
// not a failed calculation.
int toChoice(double value);

}  // namespace titralon
