// SPDX-License-Identifier: MIT
#pragma once

#include <optional>

#include "points/point_set.h"

// The least-squares line through the x and y columns of a point set, and the
// arithmetic of the 14-row character plot that draws it. Single precision
// wherever a value is stored; every failure raises its condition.
namespace titralon::points {

// The printed line computed the accurate way: through the point (x, y) on it
// at the points' mean x, with the slope in double. Values of the line far from
// the origin come from it, not from m*x + b in single precision, whose m and b
// each carry a rounding that x multiplies.
struct CentredLine {
  double x = 0.0;
  double y = 0.0;
  double slope = 0.0;
};

// The line y = m*x + b and the standard deviation of its slope.
struct LineFit {
  float m = 0.0f;
  float b = 0.0f;
  float sigma = 0.0f;
  // For a fitted line: the same line computed without cancellation, which
  // evaluations and the plot use. Empty for a line given only by m and b.
  std::optional<CentredLine> centred;
};

// Why no line goes through the points.
enum class NoLine {
  TooFewPoints,  // fewer than two points
  AllXEqual,     // every x the same: the line would be upright
};

// The fitted line, or why there is none.
struct FitResult {
  std::optional<LineFit> line;
  NoLine noLine = NoLine::TooFewPoints;  // when there is no line
};

// The least-squares line through the x and y columns. The line (m and b
// together) and sigma are each the textbook values (textbookLeastSquaresFit)
// where those print the same digits as the accurate ones
// (accurateLeastSquaresFit, rounded to single precision), and the accurate
// values rounded to single precision where a printed digit would differ or
// where the textbook formula raises a condition. m and b are judged as a
// pair: the textbook m beside the accurate b would print a line that is
// neither. With fewer than two
// points or all x equal there is no line, and nothing is raised; a value past
// the single-precision range still raises Overflow.
FitResult leastSquaresFit(const PointSet& points);

// The textbook formulas, with n = count and five sums over the points each
// stored in single precision:
//   m = (n*Sxy - Sx*Sy) / (n*Sxx - Sx^2),  b = (Sy - m*Sx) / n,
//   v = (Syy - b*Sy - m*Sxy) / (n - 1)     (divisor n - 1),
//   sigma = 0 when v < 0, else sqrt(v) / sqrt(Sxx - Sx^2/n).
// The sums cancel wherever the x (or y) lie far from 0 beside their spread:
// x = 1000000 ... 1000009 gives a slope 98 % off. Fewer than two points or
// all x equal give 0/0 (Overflow); a square-root argument that rounding made
// slightly negative raises IllegalFunctionCall.
LineFit textbookLeastSquaresFit(const PointSet& points);

// The same formulas in double from centred sums of the stored values, which
// do not cancel: with k points (k <= n < k + 1) of means mx and my,
// Cxx = sum (x - mx)^2, Cxy = sum (x - mx)(y - my) and e = k (n - k),
//   m = (n*Cxy + e*mx*my) / (n*Cxx + e*mx^2),  b = k (my - m*mx) / n,
//   v (n - 1) = sum (y - my - m (x - mx))^2 + m e mx (mx Cxy - my Cxx) / D
//               + (e / n) my (my - m mx),      D = n Cxx + e mx^2,
//   sigma = 0 when v < 0, else sqrt(v) / sqrt(Cxx + (e / n) mx^2),
// which are the textbook formulas rewritten; for a whole count (e = 0) they
// are the usual centred least squares. Only for points through which a line
// goes (two or more, not all x equal).
struct AccurateLineFit {
  double m = 0.0;
  double b = 0.0;
  double sigma = 0.0;
  CentredLine centred;  // the same line through its point at the mean x
};
AccurateLineFit accurateLeastSquaresFit(const PointSet& points);

// The mean x and y of the first k points, in double.
struct PointCentre {
  double x = 0.0;
  double y = 0.0;
};
PointCentre centreOf(const PointSet& points, int k);

inline constexpr int kPlotRows = 14;
inline constexpr int kPlotWidth = 48;   // offsets 0..48 across the plot
inline constexpr int kPlotOrigin = 17;  // the screen column of offset 0

// The plot's working data: the points sorted by falling y (equal y keep
// their order), their rows and offsets, and the ranges. Slot 0 holds no point.
struct RoughPlotFrame {
  int points = 0;  // how many points the loops visit
  Column xs{};
  Column ys{};
  Column row{};  // 1 (largest y) to 14 (smallest y)
  Column col{};  // 0 (xmin) to 48 (xmax)
  float xmin = 0.0f;
  float xmax = 0.0f;
  float ytop = 0.0f;  // ys of slot 1
  float ybot = 0.0f;  // ys of slot count rounded, halves to even
};

// Copies, sorts and places the points:
//   row(i) = 14 - (ybot - ys(i)) / (ybot - ytop) * 13,
//   col(i) = (xs(i) - xmin) / (xmax - xmin) * 48.
// A point whose y is ybot gets row 14 without the division, so that when all
// y are equal every point lies on row 14 (instead of 0/0).
RoughPlotFrame placePoints(const PointSet& points);

// Whether every point has the same y: the plot is then one row of points.
bool allOnOneRow(const RoughPlotFrame& frame);

// The screen column of the fitted line on plot row r (1..14):
//   yr = ytop - r * (ytop - ybot) / 14,
//   lineCol(r) = ((yr - b) / m - xmin) / (xmax - xmin) * 48,
// where (yr - b) / m is taken from the centred line when the fit has one,
// and the column lineCol(r) + 17 rounded, halves to even. Nothing where the
// line has no column on that row: a slope of 0 (the line is level) or a
// column outside -32768..32767, too far off the screen to be written.
std::optional<int> fittedLineColumn(const RoughPlotFrame& frame, const LineFit& fit, int r);

// The screen column for a point's offset: offset + 17 rounded, halves to even.
int plotColumn(float offset);

// The slot of the first sorted point whose row truncates to r, if any. Only
// one point is drawn per row, except when all lie on one row.
std::optional<int> pointOnRow(const RoughPlotFrame& frame, int r);

}  // namespace titralon::points
