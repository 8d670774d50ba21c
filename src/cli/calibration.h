// SPDX-License-Identifier: MIT
#pragma once

// The straight calibration line of an analytical chemist, in double: the
// least-squares line (weighted, or through the origin), its standard errors
// and confidence intervals, the inverse prediction of x from a measured y,
// the prediction of y, the limits of detection and quantification, and the
// residuals.

#include <optional>
#include <span>
#include <vector>

namespace titralon::cli {

struct Interval {
  double low = 0.0, high = 0.0;
};

struct LineData {
  std::span<const double> x, y;
  std::span<const double> w;  // empty: every weight 1
  bool origin = false;        // the line y = m x
};

// Every sum is weighted (w = 1 without weights), and taken about the
// weighted means, so that x far from 0 (Julian dates) costs no digits.
struct CalibrationLine {
  std::size_t n = 0;
  bool origin = false;
  int df = 0;  // n - 2, or n - 1 through the origin
  double slope = 0.0, intercept = 0.0;
  double xMean = 0.0, yMean = 0.0;  // weighted means
  double sumW = 0.0;                // sum of the weights (n without weights)
  double sxx = 0.0;                 // sum w (x - x_mean)^2
  double sxxOrigin = 0.0;           // sum w x^2
  double ssRes = 0.0;               // sum w (y - fitted)^2
  // 1 - SSres / SStot, SStot about the mean (about 0 through the origin);
  // none when SStot is 0.
  std::optional<double> r2;
  // With df > 0: s_y/x = sqrt(SSres / df) and the standard errors.
  std::optional<double> syx, slopeSe, interceptSe;  // interceptSe: none through the origin
  // The least-squares line screen's sigma of the slope, with divisor n - 1:
  // sqrt(SSres / (n - 1) / Sxx); only for the unweighted line with an
  // intercept.
  std::optional<double> sigma;
};

enum class NoCalibration { FewerThanTwoPoints, AllXEqual };

struct CalibrationResult {
  std::optional<CalibrationLine> line;
  NoCalibration reason = NoCalibration::FewerThanTwoPoints;
};

CalibrationResult fitCalibrationLine(const LineData& data);

// The two-sided Student's t quantile for `level` (0.95) with df degrees of
// freedom: t such that P(|T| <= t) = level.
double tQuantile(double level, int df);

// value +- t * se.
Interval intervalOf(double value, double se, double t);

// x0 = (y0 - b) / m for the mean y0 of `replicates` measurements, with the
// calibration formula's standard error
//   s_x0 = s_y/x / |m| * sqrt(1 / (M w0) + 1 / sum(w) + (y0 - y_mean)^2 / (m^2 Sxx))
// (through the origin: sqrt(1 / (M w0) + y0^2 / (m^2 sum(w x^2)))), where w0
// is the weight of a measurement at y0 (1 without weights).
struct InversePrediction {
  double x0 = 0.0;
  std::optional<double> se;
};
InversePrediction predictX(const CalibrationLine& line, double y0, double replicates, double w0);

// y0 = b + m x0 with the standard errors of the line's mean at x0 and of one
// new measurement of weight w0 there.
struct Prediction {
  double y0 = 0.0;
  std::optional<double> meanSe, newSe;
};
Prediction predictY(const CalibrationLine& line, double x0, double w0);

struct Residual {
  double x = 0.0, y = 0.0, fitted = 0.0, residual = 0.0;
  // The internally studentised residual: sqrt(w) r / (s_y/x sqrt(1 - h)),
  // h the point's leverage; none where s_y/x is 0 or h is 1.
  std::optional<double> standardized;
};
std::vector<Residual> residualsOf(const CalibrationLine& line, const LineData& data);

}  // namespace titralon::cli
