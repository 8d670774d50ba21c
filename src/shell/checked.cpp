// SPDX-License-Identifier: MIT
// The checked arithmetic: every failing operation raises its condition here.
#include "shell/checked.h"

#include <cfenv>
#include <cmath>
#include <limits>

#include "shell/condition.h"

namespace titralon {

bool fitsInt16(double value) {
  // nearbyint rounds halves to even in the default rounding mode; false below
  // for NaN as well.
  const double r = std::nearbyint(value);
  return r >= -32768.0 && r <= 32767.0;
}

namespace {
// A double result that cannot be stored in single precision is an overflow.
double inSingleRange(double value) {
  toSingle(value);
  return value;
}
}  // namespace

double checkedDivide(double a, double b) {
  if (b == 0.0) raiseCondition(a == 0.0 ? Condition::Overflow : Condition::DivisionByZero);
  return inSingleRange(a / b);
}

double checkedLog(double x) {
  if (!(x > 0.0)) raiseCondition(Condition::IllegalFunctionCall);
  return std::log(x);
}

double checkedLog10(double x) {
  if (!(x > 0.0)) raiseCondition(Condition::IllegalFunctionCall);
  return std::log10(x);
}

double checkedSqrt(double x) {
  if (x < 0.0) raiseCondition(Condition::IllegalFunctionCall);
  return std::sqrt(x);
}

double checkedPower(double base, double exponent) {
  if (base < 0.0 && exponent != std::trunc(exponent))
    raiseCondition(Condition::IllegalFunctionCall);
  if (base == 0.0 && exponent < 0.0) raiseCondition(Condition::DivisionByZero);
  return inSingleRange(std::pow(base, exponent));
}

double checkedExp(double x) {
  return inSingleRange(std::exp(x));
}

std::int16_t toInt16(double value) {
  if (!fitsInt16(value)) raiseCondition(Condition::Overflow);
  return static_cast<std::int16_t>(std::nearbyint(value));
}

int toChoice(double value) {
  if (!fitsInt16(value)) return kUnknownChoice;
  const int choice = toInt16(value);
  if (choice < 0 || choice > 255) raiseCondition(Condition::IllegalFunctionCall);
  return choice;
}

}  // namespace titralon
