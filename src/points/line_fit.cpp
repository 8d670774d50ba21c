// SPDX-License-Identifier: MIT
// The least-squares line through a point set and the arithmetic of its character plot.
#include "points/line_fit.h"

#include <cassert>
#include <cmath>
#include <utility>

#include "shell/checked.h"
#include "shell/formula_or_accurate.h"

namespace titralon::points {

namespace {

// The textbook formulas step by step, from sums stored in single precision.
class TextbookFit {
 public:
  explicit TextbookFit(const PointSet& points) : n_(points.count) {
    const int visited = pointsVisited(points.count);
    for (int i = 1; i <= visited; ++i) {
      const double x = points.x[i];
      const double y = points.y[i];
      sx_ = toSingle(sx_ + x);
      sy_ = toSingle(sy_ + y);
      sxy_ = toSingle(sxy_ + x * y);
      sxx_ = toSingle(sxx_ + x * x);
      syy_ = toSingle(syy_ + y * y);
    }
  }

  float slope() const {
    return toSingle(checkedDivide(n_ * sxy_ - static_cast<double>(sx_) * sy_,
                                  n_ * sxx_ - static_cast<double>(sx_) * sx_));
  }

  float intercept(float m) const {
    return toSingle(checkedDivide(sy_ - static_cast<double>(m) * sx_, n_));
  }

  float sigma(float m, float b) const {
    const float v = toSingle(checkedDivide(
        syy_ - static_cast<double>(b) * sy_ - static_cast<double>(m) * sxy_, n_ - 1.0));
    if (v < 0.0f) return 0.0f;
    const double spread = sxx_ - checkedDivide(static_cast<double>(sx_) * sx_, n_);
    return toSingle(checkedDivide(checkedSqrt(v), checkedSqrt(spread)));
  }

 private:
  double n_;
  float sx_ = 0.0f, sy_ = 0.0f, sxy_ = 0.0f, sxx_ = 0.0f, syy_ = 0.0f;
};

std::optional<NoLine> whyNoLine(const PointSet& points) {
  const int k = pointsVisited(points.count);
  if (k < 2) return NoLine::TooFewPoints;
  for (int i = 2; i <= k; ++i)
    if (points.x[i] != points.x[1]) return std::nullopt;
  return NoLine::AllXEqual;
}

}  // namespace

LineFit textbookLeastSquaresFit(const PointSet& points) {
  const TextbookFit textbook(points);
  LineFit fit;
  fit.m = textbook.slope();
  fit.b = textbook.intercept(fit.m);
  fit.sigma = textbook.sigma(fit.m, fit.b);
  return fit;
}

PointCentre centreOf(const PointSet& points, int k) {
  PointCentre centre;
  for (int i = 1; i <= k; ++i) {
    centre.x += points.x[i];
    centre.y += points.y[i];
  }
  centre.x /= k;
  centre.y /= k;
  return centre;
}

AccurateLineFit accurateLeastSquaresFit(const PointSet& points) {
  const int k = pointsVisited(points.count);
  assert(k >= 2);
  const double n = points.count;
  const PointCentre centre = centreOf(points, k);
  const double mx = centre.x, my = centre.y;
  // Two passes; the sums of the deviations take up what rounding left in the means.
  double dx = 0.0, dy = 0.0, cxx = 0.0, cxy = 0.0;
  for (int i = 1; i <= k; ++i) {
    const double u = points.x[i] - mx;
    const double w = points.y[i] - my;
    dx += u;
    dy += w;
    cxx += u * u;
    cxy += u * w;
  }
  cxx -= dx * dx / k;
  cxy -= dx * dy / k;
  const double e = k * (n - k);  // 0 for a whole count
  const double d = n * cxx + e * mx * mx;
  AccurateLineFit fit;
  fit.m = (n * cxy + e * mx * my) / d;
  fit.b = k * (my - fit.m * mx) / n;
  double residuals = 0.0;
  for (int i = 1; i <= k; ++i) {
    const double r = (points.y[i] - my) - fit.m * (points.x[i] - mx);
    residuals += r * r;
  }
  const double v =
      (residuals + fit.m * e * mx * (mx * cxy - my * cxx) / d + e / n * my * (my - fit.m * mx)) /
      (n - 1.0);
  fit.sigma = v < 0.0 ? 0.0 : std::sqrt(v) / std::sqrt(cxx + e / n * mx * mx);
  // For a whole count the line's value at mx is my; for a count that is not
  // whole the line does not pass through the centre, so take its value there.
  fit.centred = {mx, e == 0.0 ? my : fit.m * mx + fit.b, fit.m};
  return fit;
}

FitResult leastSquaresFit(const PointSet& points) {
  if (const std::optional<NoLine> why = whyNoLine(points)) return {std::nullopt, *why};
  const AccurateLineFit accurate = accurateLeastSquaresFit(points);
  LineFit fit;
  // The slope and the intercept are kept or replaced together: the textbook
  // line passes through the points' centre, but its intercept beside the
  // accurate slope (or the other way round) would miss the points by the
  // slope's error times their distance from x = 0.
  std::optional<LineFit> textbook;
  try {
    const TextbookFit t(points);
    const float m = t.slope();
    textbook = LineFit{m, t.intercept(m), 0.0f, std::nullopt};
  } catch (const ConditionError&) {
  }
  if (textbook && printsTheSame(textbook->m, accurate.m) &&
      printsTheSame(textbook->b, accurate.b)) {
    fit.m = textbook->m;
    fit.b = textbook->b;
  } else {
    fit.m = toSingle(accurate.m);
    fit.b = toSingle(accurate.b);
  }
  fit.sigma = formulaOrAccurate(
      [&] {
        const TextbookFit t(points);
        const float m = t.slope();
        return t.sigma(m, t.intercept(m));
      },
      accurate.sigma);
  fit.centred = accurate.centred;
  return {fit, NoLine::TooFewPoints};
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
    // At ybot the quotient is 0; taking row 14 directly spares a 0/0 when all y are equal.
    f.row[i] = f.ys[i] == f.ybot
                   ? static_cast<float>(kPlotRows)
                   : toSingle(kPlotRows - checkedDivide(static_cast<double>(f.ybot) - f.ys[i],
                                                        static_cast<double>(f.ybot) - f.ytop) *
                                              (kPlotRows - 1));
    f.col[i] = toSingle(
        checkedDivide(static_cast<double>(f.xs[i]) - f.xmin, static_cast<double>(f.xmax) - f.xmin) *
        kPlotWidth);
  }
  return f;
}

bool allOnOneRow(const RoughPlotFrame& f) {
  for (int i = 2; i <= f.points; ++i)
    if (f.ys[i] != f.ys[1]) return false;
  return true;
}

std::optional<int> fittedLineColumn(const RoughPlotFrame& f, const LineFit& fit, int r) {
  if (fit.m == 0.0f) return std::nullopt;
  const float yr = toSingle(f.ytop - r * (static_cast<double>(f.ytop) - f.ybot) / kPlotRows);
  // Quotients of single-precision values: finite in double whatever their size.
  double x = (static_cast<double>(yr) - fit.b) / fit.m;
  if (fit.centred) {
    if (fit.centred->slope == 0.0) return std::nullopt;
    x = fit.centred->x + (yr - fit.centred->y) / fit.centred->slope;
  }
  const double offset = (x - f.xmin) / (static_cast<double>(f.xmax) - f.xmin) * kPlotWidth;
  if (!fitsSingle(offset)) return std::nullopt;
  const double column = static_cast<double>(static_cast<float>(offset)) + kPlotOrigin;
  if (!fitsInt16(column)) return std::nullopt;
  return toInt16(column);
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
