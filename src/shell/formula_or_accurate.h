// SPDX-License-Identifier: MIT
#pragma once

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

#include "shell/checked.h"
#include "shell/condition.h"
#include "shell/number_format.h"

// Where a result's own formula loses its digits to cancellation or to
// single-precision sums (the smaller root of a quadratic, a line fit of data
// far from the origin), the result is also computed in a form that does not
// lose them, in double on the stored single-precision inputs, and one rule,
// the printed-digits rule, picks what is printed.
namespace titralon {

// The text of the standard number format for the value itself, not for the
// float nearest it: its exact decimal value rounded to 7 significant digits.
inline std::string formatSevenDigits(double value) {
  if (value == 0.0) return formatNumber(0.0f);
  char text[32];
  std::snprintf(text, sizeof text, "%.6e", std::fabs(value));  // d.dddddde+XX
  Decimal7 d;
  d.negative = value < 0.0;
  d.digits = static_cast<std::uint32_t>(std::strtoul(text, nullptr, 10)) * 1000000u +
             static_cast<std::uint32_t>(std::strtoul(text + 2, nullptr, 10));
  d.exponent = std::atoi(text + 9) - 6;
  while (d.digits % 10 == 0) {
    d.digits /= 10;
    ++d.exponent;
  }
  return layoutStandard(d);
}

// Whether a formula's value prints the digits of the accurate value: the same
// text in the standard number format as the accurate value rounded to single
// precision, or as the accurate value's own 7 digits (the float nearest
// .20412414523 prints .2041242, and a formula that printed .2041241 was right).
// An accurate value past the single-precision range prints as nothing a float
// can show.
inline bool printsTheSame(float value, double accurate) {
  if (!fitsSingle(accurate)) return false;
  const std::string text = formatNumber(value);
  return text == formatNumber(static_cast<float>(accurate)) || text == formatSevenDigits(accurate);
}

// The value that is printed for a result whose own formula is `formula`
// (a callable returning float through the checked arithmetic) and whose value
// computed without cancellation is `accurate`:
// - the formula's value where its printed text equals that of the accurate
//   value rounded to single precision (or the accurate value's own 7 digits);
// - the accurate value, rounded to single precision (Overflow past its range),
//   where a printed digit would differ, or where the formula raises a
//   condition although the accurate value is finite;
// - the formula's value or condition, as it is, where the accurate value is
//   not finite (a result that does not exist).
// Why: every digit a chemist reads must be right, and a result that was right
// to the digits it shows keeps its very value, so nothing that was right moves.
template <class Formula>
float formulaOrAccurate(Formula&& formula, double accurate) {
  std::optional<float> value;
  try {
    value = formula();
  } catch (const ConditionError&) {
    if (!std::isfinite(accurate)) throw;
  }
  if (!std::isfinite(accurate)) return *value;
  if (value && printsTheSame(*value, accurate)) return *value;
  return toSingle(accurate);
}

}  // namespace titralon
