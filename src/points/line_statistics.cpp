// How well the least-squares line fits a point set, in double.
#include "points/line_statistics.h"

#include <cmath>

namespace titralon::points {

LineStatistics lineStatistics(const PointSet& points) {
  const int n = pointsVisited(points.count);
  LineStatistics s;
  if (n < 2) return s;
  double meanX = 0.0, meanY = 0.0;
  for (int i = 1; i <= n; ++i) {
    meanX += points.x[i];
    meanY += points.y[i];
  }
  meanX /= n;
  meanY /= n;
  double sxx = 0.0, sxy = 0.0, syy = 0.0;
  for (int i = 1; i <= n; ++i) {
    const double dx = points.x[i] - meanX;
    const double dy = points.y[i] - meanY;
    sxx += dx * dx;
    sxy += dx * dy;
    syy += dy * dy;
  }
  if (sxx == 0.0) return s;
  const double slope = sxy / sxx;
  const double intercept = meanY - slope * meanX;
  double residuals = 0.0;
  for (int i = 1; i <= n; ++i) {
    const double r = points.y[i] - (intercept + slope * points.x[i]);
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
