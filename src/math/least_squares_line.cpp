// SPDX-License-Identifier: MIT
// The least-squares line evaluated for x or for y, and the slope's relative deviation.
#include "math/least_squares_line.h"

#include <cmath>

#include "shell/checked.h"

namespace titralon::math {

std::optional<float> sigmaPercent(const points::LineFit& fit) {
  if (fit.m == 0.0f) return std::nullopt;
  return toSingle(std::fabs(checkedDivide(static_cast<double>(fit.sigma) * 100.0, fit.m)));
}

float yAt(const points::LineFit& fit, float x) {
  return toSingle(static_cast<double>(fit.m) * x + fit.b);
}

std::optional<float> xAt(const points::LineFit& fit, float y) {
  if (fit.m == 0.0f) return std::nullopt;
  return toSingle(checkedDivide(static_cast<double>(y) - fit.b, fit.m));
}

}  // namespace titralon::math
