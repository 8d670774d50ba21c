// The least-squares line through a point set and the arithmetic of its character plot.
#include "points/line_fit.h"

#include <cassert>
#include <cmath>
#include <utility>

#include "shell/checked.h"

namespace titralon::points {

LineFit leastSquaresFit(const PointSet& points) {
  const int visited = pointsVisited(points.count);
  const double n = points.count;
  float sx = 0.0f, sy = 0.0f, sxy = 0.0f, sxx = 0.0f, syy = 0.0f;
  for (int i = 1; i <= visited; ++i) {
    const double x = points.x[i];
    const double y = points.y[i];
    sx = toSingle(sx + x);
    sy = toSingle(sy + y);
    sxy = toSingle(sxy + x * y);
    sxx = toSingle(sxx + x * x);
    syy = toSingle(syy + y * y);
  }
  LineFit fit;
  fit.m = toSingle(checkedDivide(n * sxy - static_cast<double>(sx) * sy,
                                 n * sxx - static_cast<double>(sx) * sx));
  fit.b = toSingle(checkedDivide(sy - static_cast<double>(fit.m) * sx, n));
  const float v = toSingle(checkedDivide(
      syy - static_cast<double>(fit.b) * sy - static_cast<double>(fit.m) * sxy, n - 1.0));
  if (v < 0.0f) {
    fit.sigma = 0.0f;
  } else {
    const double spread = sxx - checkedDivide(static_cast<double>(sx) * sx, n);
    fit.sigma = toSingle(checkedDivide(checkedSqrt(v), checkedSqrt(spread)));
  }
  return fit;
}

RoughPlotFrame placePoints(const PointSet& points) {
  RoughPlotFrame f;
  f.points = pointsVisited(points.count);
  const int n = f.points;
  for (int i = 1; i <= n; ++i) {
    f.ys[i] = points.y[i];
    f.xs[i] = points.x[i];
  }
  // Passes until one makes no exchange; equal y keep their order.
  for (bool exchanged = true; exchanged;) {
    exchanged = false;
    for (int i = 1; i + 1 <= n; ++i) {
      if (f.ys[i] < f.ys[i + 1]) {
        std::swap(f.ys[i], f.ys[i + 1]);
        std::swap(f.xs[i], f.xs[i + 1]);
        exchanged = true;
      }
    }
  }
  f.xmin = f.xmax = f.xs[1];
  for (int i = 1; i <= n; ++i) {
    if (f.xs[i] < f.xmin) f.xmin = f.xs[i];
    if (f.xs[i] > f.xmax) f.xmax = f.xs[i];
  }
  f.ytop = f.ys[1];
  // A count that is not whole rounds to its slot: 2.5 takes slot 2.
  const int bottom = toInt16(points.count);
  assert(bottom >= 0 && bottom < kSlots);
  f.ybot = f.ys[bottom];
  for (int i = 1; i <= n; ++i) {
    f.row[i] = toSingle(kPlotRows - checkedDivide(static_cast<double>(f.ybot) - f.ys[i],
                                                  static_cast<double>(f.ybot) - f.ytop) *
                                        (kPlotRows - 1));
    f.col[i] = toSingle(
        checkedDivide(static_cast<double>(f.xs[i]) - f.xmin, static_cast<double>(f.xmax) - f.xmin) *
        kPlotWidth);
  }
  return f;
}

float fittedLineOffset(const RoughPlotFrame& f, const LineFit& fit, int r) {
  const float yr = toSingle(f.ytop - r * (static_cast<double>(f.ytop) - f.ybot) / kPlotRows);
  const double x = checkedDivide(static_cast<double>(yr) - fit.b, fit.m);
  return toSingle(checkedDivide(x - f.xmin, static_cast<double>(f.xmax) - f.xmin) * kPlotWidth);
}

int plotColumn(float offset) {
  return toInt16(static_cast<double>(offset) + kPlotOrigin);
}

std::optional<int> pointOnRow(const RoughPlotFrame& f, int r) {
  for (int j = 1; j <= f.points; ++j)
    if (std::trunc(f.row[j]) == static_cast<float>(r)) return j;
  return std::nullopt;
}

}  // namespace titralon::points
