#pragma once

#include <optional>

#include "points/point_set.h"

// The least-squares line through the x and y columns of a point set, and the
// arithmetic of the 14-row character plot that draws it. Single precision
// wherever a value is stored; every failure raises its condition.
namespace titralon::points {

// The line y = m*x + b and the standard deviation of its slope.
struct LineFit {
  float m = 0.0f;
  float b = 0.0f;
  float sigma = 0.0f;
};

// With n = count and the five sums over the points:
//   m = (n*Sxy - Sx*Sy) / (n*Sxx - Sx^2),  b = (Sy - m*Sx) / n,
//   v = (Syy - b*Sy - m*Sxy) / (n - 1)     (divisor n - 1),
//   sigma = 0 when v < 0, else sqrt(v) / sqrt(Sxx - Sx^2/n).
// Fewer than two points or all x equal give 0/0 (Overflow); a square-root
// argument that rounding made slightly negative raises IllegalFunctionCall.
LineFit leastSquaresFit(const PointSet& points);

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
// All y equal give 0/0 (Overflow).
RoughPlotFrame placePoints(const PointSet& points);

// The offset of the fitted line on plot row r (1..14):
//   yr = ytop - r * (ytop - ybot) / 14,
//   lineCol(r) = ((yr - b) / m - xmin) / (xmax - xmin) * 48.
// A slope of 0 divides by zero (or 0/0 where yr equals b).
float fittedLineOffset(const RoughPlotFrame& frame, const LineFit& fit, int r);

// The screen column for an offset: offset + 17 rounded, halves to even;
// outside -32768..32767 it raises Overflow.
int plotColumn(float offset);

// The slot of the first sorted point whose row truncates to r, if any. Only
// one point is drawn per row.
std::optional<int> pointOnRow(const RoughPlotFrame& frame, int r);

}  // namespace titralon::points
