// SPDX-License-Identifier: MIT
#pragma once

#include <cmath>
#include <optional>

#include "shell/checked.h"
#include "shell/condition.h"

// Where a result's own formula loses its digits to cancellation (the smaller
// root of a quadratic, a line fit of data far from the origin), the result is
// also computed in a form that does not cancel, and one rule picks what is
// printed.
namespace titralon {

// Whether a formula's value is within 1 % of the accurate value.
inline bool withinOnePercent(float value, double accurate) {
  return std::fabs(value - accurate) <= 0.01 * std::fabs(accurate);
}

// The value that is printed for a result whose own formula is `formula`
// (a callable returning float through the checked arithmetic) and whose value
// computed without cancellation is `accurate`:
// - the formula's value where it is within 1 % of the accurate value;
// - the accurate value, rounded to single precision (Overflow past its range),
//   where the formula's value is further off, has the wrong sign, or raises a
//   condition although the accurate value is finite;
// - the formula's value or condition, as it is, where the accurate value is
//   not finite (a result that does not exist).
// Keeping the formula's value within 1 % keeps every result that was right
// digit for digit, and mends only those a chemist would see are wrong.
template <class Formula>
float formulaOrAccurate(Formula&& formula, double accurate) {
  std::optional<float> value;
  try {
    value = formula();
  } catch (const ConditionError&) {
    if (!std::isfinite(accurate)) throw;
  }
  if (!std::isfinite(accurate)) return *value;
  if (value && withinOnePercent(*value, accurate)) return *value;
  return toSingle(accurate);
}

}  // namespace titralon
