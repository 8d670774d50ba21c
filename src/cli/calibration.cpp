// SPDX-License-Identifier: MIT
// The calibration line and what is computed from it.
#include "cli/calibration.h"

#include <boost/math/distributions/students_t.hpp>
#include <cmath>

namespace titralon::cli {

namespace {

// An empty weight span counts as weight 1 at each point; otherwise w needs an entry for every x,
// as the index is not checked.
double weightOf(const LineData& d, std::size_t i) {
  return d.w.empty() ? 1.0 : d.w[i];
}

}  // namespace

CalibrationResult fitCalibrationLine(const LineData& d) {
  CalibrationResult result;
  const std::size_t n = d.x.size();
  if (n < 2) return result;
  CalibrationLine l;
  l.n = n;
  l.origin = d.origin;
  // The weighted means, refined by a second pass over the residues.
  double sw = 0.0, swx = 0.0, swy = 0.0;
  for (std::size_t i = 0; i < n; ++i) {
    const double w = weightOf(d, i);
    sw += w;
    swx += w * d.x[i];
    swy += w * d.y[i];
  }
  double mx = swx / sw, my = swy / sw;
  double cx = 0.0, cy = 0.0;
  for (std::size_t i = 0; i < n; ++i) {
    const double w = weightOf(d, i);
    cx += w * (d.x[i] - mx);
    cy += w * (d.y[i] - my);
  }
  // In exact arithmetic cx and cy would be 0; what they hold is the rounding error of the first
  // means, put right before the deviations are taken.
  mx += cx / sw;
  my += cy / sw;
  double sxx = 0.0, sxy = 0.0, syy = 0.0, sxx0 = 0.0, sxy0 = 0.0, syy0 = 0.0;
  for (std::size_t i = 0; i < n; ++i) {
    const double w = weightOf(d, i);
    const double dx = d.x[i] - mx, dy = d.y[i] - my;
    sxx += w * dx * dx;
    sxy += w * dx * dy;
    syy += w * dy * dy;
    sxx0 += w * d.x[i] * d.x[i];
    sxy0 += w * d.x[i] * d.y[i];
    syy0 += w * d.y[i] * d.y[i];
  }
  l.sumW = sw;
  l.xMean = mx;
  l.yMean = my;
  l.sxx = sxx;
  l.sxxOrigin = sxx0;
  if (d.origin) {
    // Through the origin, equal x values still fix a slope (unweighted x = 2, 2 gives sxx0 = 8); x
    // values that are all 0 leave nothing to divide by.
    if (sxx0 == 0.0) {
      result.reason = NoCalibration::AllXEqual;
      return result;
    }
    l.slope = sxy0 / sxx0;
    l.intercept = 0.0;
    l.df = static_cast<int>(n) - 1;
  } else {
    if (sxx == 0.0) {
      result.reason = NoCalibration::AllXEqual;
      return result;
    }
    l.slope = sxy / sxx;
    // The line passes through the means: (0, 1), (1, 3), (2, 5) give means 1 and 3, sxx 2 and sxy
    // 4, so slope 2 and intercept 3 - 2 * 1 = 1.
    l.intercept = my - l.slope * mx;
    l.df = static_cast<int>(n) - 2;
  }
  double ss = 0.0;
  for (std::size_t i = 0; i < n; ++i) {
    const double r = d.origin ? d.y[i] - l.slope * d.x[i] : (d.y[i] - my) - l.slope * (d.x[i] - mx);
    ss += weightOf(d, i) * r * r;
  }
  l.ssRes = ss;
  const double ssTot = d.origin ? syy0 : syy;
  if (ssTot > 0.0) l.r2 = 1.0 - ss / ssTot;
  // Two points with an intercept leave df 0, so syx and the standard errors stay empty, and
  // predictX and predictY then return their value without an error.
  if (l.df > 0) {
    const double s2 = ss / l.df;
    l.syx = std::sqrt(s2);
    if (d.origin) {
      l.slopeSe = std::sqrt(s2 / sxx0);
    } else {
      l.slopeSe = std::sqrt(s2 / sxx);
      l.interceptSe = std::sqrt(s2 * (1.0 / sw + mx * mx / sxx));
    }
  }
  // The divisor n - 1 is at least 1 here, so this sigma exists even for two points, where syx does
  // not.
  if (!d.origin && d.w.empty()) l.sigma = std::sqrt(ss / static_cast<double>(n - 1) / sxx);
  result.line = l;
  return result;
}

double tQuantile(double level, int df) {
  const boost::math::students_t dist(static_cast<double>(df));
  // The level leaves two equal tails: 0.95 puts 0.025 above t, and the complement asks for that
  // upper tail directly.
  return boost::math::quantile(boost::math::complement(dist, (1.0 - level) / 2.0));
}

Interval intervalOf(double value, double se, double t) {
  return {value - t * se, value + t * se};
}

InversePrediction predictX(const CalibrationLine& l, double y0, double replicates, double w0) {
  InversePrediction p;
  // About the means: far from the origin b and m x nearly cancel.
  p.x0 = l.origin ? y0 / l.slope : l.xMean + (y0 - l.yMean) / l.slope;
  if (!l.syx) return p;
  const double m2 = l.slope * l.slope;
  const double spread = l.origin ? y0 * y0 / (m2 * l.sxxOrigin)
                                 : 1.0 / l.sumW + (y0 - l.yMean) * (y0 - l.yMean) / (m2 * l.sxx);
  p.se = *l.syx / std::abs(l.slope) * std::sqrt(1.0 / (replicates * w0) + spread);
  return p;
}

Prediction predictY(const CalibrationLine& l, double x0, double w0) {
  Prediction p;
  p.y0 = l.origin ? l.slope * x0 : l.yMean + l.slope * (x0 - l.xMean);
  if (!l.syx) return p;
  const double spread =
      l.origin ? x0 * x0 / l.sxxOrigin : 1.0 / l.sumW + (x0 - l.xMean) * (x0 - l.xMean) / l.sxx;
  p.meanSe = *l.syx * std::sqrt(spread);
  // A new measurement adds its own scatter: with an intercept, syx 1, sumW 4, w0 1 and x0 at the
  // mean, meanSe is 0.5 and newSe is sqrt(1.25), about 1.12.
  p.newSe = *l.syx * std::sqrt(1.0 / w0 + spread);
  return p;
}

std::vector<Residual> residualsOf(const CalibrationLine& l, const LineData& d) {
  const bool origin = l.origin;
  std::vector<Residual> out;
  out.reserve(d.x.size());
  for (std::size_t i = 0; i < d.x.size(); ++i) {
    Residual r;
    r.x = d.x[i];
    r.y = d.y[i];
    const double dx = d.x[i] - l.xMean;
    r.fitted = origin ? l.slope * d.x[i] : l.yMean + l.slope * dx;
    r.residual = origin ? d.y[i] - l.slope * d.x[i] : (d.y[i] - l.yMean) - l.slope * dx;
    const double w = weightOf(d, i);
    // The leverage, right only when d is the data the line was fitted to: unweighted x = 0, 1, 2
    // with an intercept give 1/3 + 1/2 = 5/6 at the ends and 1/3 in the middle.
    const double h =
        origin ? w * d.x[i] * d.x[i] / l.sxxOrigin : w * (1.0 / l.sumW + dx * dx / l.sxx);
    // An h of 1 would divide by 0, and one rounded to just above 1 would take the root of a
    // negative number.
    if (l.syx && *l.syx > 0.0 && h < 1.0)
      r.standardized = std::sqrt(w) * r.residual / (*l.syx * std::sqrt(1.0 - h));
    out.push_back(r);
  }
  return out;
}

}  // namespace titralon::cli
