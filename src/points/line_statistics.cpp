// SPDX-License-Identifier: MIT
// How well the least-squares line fits a point set, in double.
#include "points/line_statistics.h"

#include <cmath>

#include "points/line_fit.h"

namespace titralon::points {

LineStatistics lineStatistics(const PointSet& points) {
  const int n = pointsVisited(points.count);
  LineStatistics s;
  if (n < 2) return s;
  const PointCentre centre = centreOf(points, n);
  const double meanX = centre.x, meanY = centre.y;
  double sxx = 0.0, syy = 0.0;
  for (int i = 1; i <= n; ++i) {
    sxx += (points.x[i] - meanX) * (points.x[i] - meanX);
    syy += (points.y[i] - meanY) * (points.y[i] - meanY);
  }
  if (sxx == 0.0) return s;
  // The line itself is the fit's own, in double.
  const AccurateLineFit line = accurateLeastSquaresFit(points);
  // y - (b + m x) about the means: the line passes the centre of the points
  // (offset 0) unless the count is not whole.
  const double offset = meanY - line.m * meanX - line.b;
  double residuals = 0.0;
  for (int i = 1; i <= n; ++i) {
    const double r = (points.y[i] - meanY) - line.m * (points.x[i] - meanX) + offset;
    residuals += r * r;
  }
  if (syy > 0.0) s.r2 = 1.0 - residuals / syy;
  if (n > 2) {
    const double variance = residuals / (n - 2);
    s.slopeError = std::sqrt(variance / sxx);
    s.interceptError = std::sqrt(variance * (1.0 / n + meanX * meanX / sxx));
  }
  return s;
}

}  // namespace titralon::points
