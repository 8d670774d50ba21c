// SPDX-License-Identifier: MIT
#pragma once

#include <optional>

#include "points/point_set.h"

// How well the least-squares line fits the x and y columns of a point set:
// the quantities a screen does not show, computed in double from the points
// as stored, with n the number of points the loops visit.
namespace titralon::points {

struct LineStatistics {
  // 1 - SSres / SStot; none when all y are equal (SStot = 0).
  std::optional<double> r2;
  // The standard errors of the slope and the intercept, with n - 2 degrees
  // of freedom: s^2 = SSres / (n - 2), se(m) = sqrt(s^2 / Sxx),
  // se(b) = sqrt(s^2 * (1/n + mean(x)^2 / Sxx)); none with fewer than three
  // points.
  std::optional<double> slopeError;
  std::optional<double> interceptError;
};

// About the line of accurateLeastSquaresFit, with sums about the means, so
// that values far from 0 lose no digits. With fewer than two points or all x
// equal there is no line, and every quantity is none.
LineStatistics lineStatistics(const PointSet& points);

}  // namespace titralon::points
