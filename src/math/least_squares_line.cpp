// SPDX-License-Identifier: MIT
// The least-squares line evaluated for x or for y, and the slope's relative deviation.
#include "math/least_squares_line.h"

#include <cmath>

#include "shell/checked.h"
#include "shell/formula_or_accurate.h"

namespace titralon::math {

// Evaluates a fitted line in double and narrows the result to single last; a zero slope returns
// nothing before it can divide. When the fit carries a centred line, formulaOrAccurate weighs the
// plain formula against that line's value, otherwise the formula stands alone.
std::optional<float> sigmaPercent(const points::LineFit& fit) {
  if (fit.m == 0.0f) return std::nullopt;
  return toSingle(std::fabs(checkedDivide(static_cast<double>(fit.sigma) * 100.0, fit.m)));
}

float yAt(const points::LineFit& fit, float x) {
  const auto formula = [&] { return toSingle(static_cast<double>(fit.m) * x + fit.b); };
  if (!fit.centred) return formula();
  const points::CentredLine& line = *fit.centred;
  // Measuring x from line.x avoids the cancellation between a large m*x and a b of opposite sign.
  return formulaOrAccurate(formula, line.y + line.slope * (x - line.x));
}

std::optional<float> xAt(const points::LineFit& fit, float y) {
  if (fit.m == 0.0f) return std::nullopt;
  const auto formula = [&] {
    return toSingle(checkedDivide(static_cast<double>(y) - fit.b, fit.m));
  };
  if (!fit.centred) return formula();
  const points::CentredLine& line = *fit.centred;
  return formulaOrAccurate(formula, line.x + (y - line.y) / line.slope);
}

}  // namespace titralon::math
