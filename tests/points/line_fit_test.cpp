// Tests of the line fit and its character plot.
#include "points/line_fit.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

#include "points/line_fit_screen.h"
#include "support/screen_session.h"

namespace titralon::test {

using namespace titralon::points;
namespace {

PointSet pointsOf(const std::vector<std::pair<float, float>>& xy, float count) {
  PointSet p;
  p.count = count;
  for (std::size_t i = 0; i < xy.size(); ++i) {
    p.x[i + 1] = xy[i].first;
    p.y[i + 1] = xy[i].second;
  }
  return p;
}
PointSet pointsOf(const std::vector<std::pair<float, float>>& xy) {
  return pointsOf(xy, static_cast<float>(xy.size()));
}

// The centred textbook form, in long double: slope and intercept of the
// least-squares line, and sigma = sqrt(SSR / (n - 1) / sum (x - mean)^2).
LineFit centredReference(const std::vector<std::pair<float, float>>& xy) {
  const long double n = xy.size();
  long double mx = 0, my = 0;
  for (auto [x, y] : xy) mx += x, my += y;
  mx /= n, my /= n;
  long double sxy = 0, sxx = 0;
  for (auto [x, y] : xy) sxy += (x - mx) * (y - my), sxx += (x - mx) * (x - mx);
  const long double m = sxy / sxx, b = my - m * mx;
  long double ssr = 0;
  for (auto [x, y] : xy) ssr += (y - m * x - b) * (y - m * x - b);
  return {static_cast<float>(m), static_cast<float>(b),
          static_cast<float>(std::sqrt(ssr / (n - 1) / sxx))};
}

TEST(LeastSquaresFit, AgreesWithTheCentredFormInLongDouble) {
  const std::vector<std::vector<std::pair<float, float>>> sets = {
      {{1, 2}, {2, 4}, {3, 6.5f}},
      {{0.5f, 10}, {1.5f, 7.25f}, {2.5f, 5.5f}, {4, 1}},
      {{100, 0.001f}, {200, 0.0021f}, {300, 0.0029f}, {400, 0.0042f}, {500, 0.0049f}},
      {{-3, 7}, {-1, 4}, {2, 2}, {5, -6}, {6, -5}, {9, -12}},
  };
  for (const auto& set : sets) {
    SCOPED_TRACE(::testing::PrintToString(set));
    const LineFit fit = leastSquaresFit(pointsOf(set));
    const LineFit ref = centredReference(set);
    EXPECT_FLOAT_EQ(fit.m, ref.m);
    EXPECT_NEAR(fit.b, ref.b, 1e-6 * (1 + std::fabs(ref.b)));
    // v = Syy - b*Sy - m*Sxy cancels: single-precision sums leave it good to
    // about 1e-5 here.
    EXPECT_NEAR(fit.sigma, ref.sigma, 1e-4 * ref.sigma);
  }
}

TEST(LeastSquaresFit, DivisorIsNMinusOneAndAPerfectLineHasSigmaZero) {
  // (0,0), (1,1), (2,1): residuals -1/6, 1/3, -1/6, so v = (1/6) / 2 and
  // sigma = sqrt(1/12 / 2) = 0.2041241...; with n - 2 it would be 0.2886751.
  const LineFit fit = leastSquaresFit(pointsOf({{0, 0}, {1, 1}, {2, 1}}));
  EXPECT_EQ(fit.m, 0.5f);
  EXPECT_FLOAT_EQ(fit.b, 1.0f / 6);
  EXPECT_FLOAT_EQ(fit.sigma, 0.20412415f);

  const LineFit line = leastSquaresFit(pointsOf({{1, 2}, {2, 4}, {3, 6}}));
  EXPECT_EQ(line.m, 2.0f);
  EXPECT_EQ(line.b, 0.0f);
  EXPECT_EQ(line.sigma, 0.0f);

  // Two points: the line through both, v with divisor 1.
  const LineFit two = leastSquaresFit(pointsOf({{1, 3}, {3, 7}}));
  EXPECT_EQ(two.m, 2.0f);
  EXPECT_EQ(two.b, 1.0f);
  EXPECT_EQ(two.sigma, 0.0f);
}

TEST(LeastSquaresFit, ACountOfTwoAndAHalfUsesTwoPointsAndNOfTwoAndAHalf) {
  // Slot 3 is outside the set and must not count.
  const PointSet p = pointsOf({{1, 1}, {2, 3}, {3, 100}}, 2.5f);
  const LineFit fit = leastSquaresFit(p);
  // The sums over points 1 and 2, with n = 2.5, in long double.
  const long double n = 2.5L, sx = 3, sy = 4, sxy = 7, sxx = 5, syy = 10;
  const long double m = (n * sxy - sx * sy) / (n * sxx - sx * sx);
  const long double b = (sy - m * sx) / n;
  const long double v = (syy - b * sy - m * sxy) / (n - 1);
  EXPECT_FLOAT_EQ(fit.m, static_cast<float>(m));
  EXPECT_FLOAT_EQ(fit.b, static_cast<float>(b));
  EXPECT_FLOAT_EQ(fit.sigma, static_cast<float>(std::sqrt(v) / std::sqrt(sxx - sx * sx / n)));

  // The plot sorts points 1 and 2 and takes ybot from slot 2.
  const RoughPlotFrame frame = placePoints(p);
  EXPECT_EQ(frame.points, 2);
  EXPECT_EQ(frame.ytop, 3.0f);
  EXPECT_EQ(frame.ybot, 1.0f);
  EXPECT_EQ(frame.xmax, 2.0f);
}

TEST(RoughPlot, SortsByFallingYKeepingTheOrderOfEqualY) {
  const RoughPlotFrame f = placePoints(pointsOf({{1, 2}, {2, 5}, {3, 2}, {4, 9}, {5, 5}}));
  const std::vector<float> xs(f.xs.begin() + 1, f.xs.begin() + 6);
  const std::vector<float> ys(f.ys.begin() + 1, f.ys.begin() + 6);
  EXPECT_EQ(ys, (std::vector<float>{9, 5, 5, 2, 2}));
  EXPECT_EQ(xs, (std::vector<float>{4, 2, 5, 1, 3}));
  EXPECT_EQ(f.row[1], 1.0f);   // largest y
  EXPECT_EQ(f.row[5], 14.0f);  // smallest y
  EXPECT_EQ(f.col[4], 0.0f);   // xmin
  EXPECT_EQ(f.col[3], 48.0f);  // xmax
  // Two points on one row: the first of the sorted order.
  EXPECT_EQ(pointOnRow(f, 14), 4);
  EXPECT_EQ(pointOnRow(f, 2), std::nullopt);
}

// The plot of (2,7), (4,17), (5,1), (7,6): m = -21/26, b = 148/13. The rows
// below come from a separate model of the plot in exact rational arithmetic
// (rounding to single precision where a value is stored), pasted as literals.
// Rows 1-5: the line's columns are 0 or less, so its "." goes to column 1 and
// is covered. Row 9 holds 7 and 6 (rows 9.125 and 9.9375); only 7 is drawn and
// the line's "." at 53 stays right of its "*". Row 11: column 80 exactly.
// Row 12: column 94 wraps to 14, under the bar. Row 13: 108 wraps to 28 and
// shows. Row 14: 121 wraps to 41, left of the "*" at 46, so it is covered.
TEST(RoughPlot, RowsAndColoursOfASmallSet) {
  ScreenSession s;
  s.runScreen([](ConsoleScreen& c) {
    const LineFit fit = fitAndPlot(c, pointsOf({{2, 7}, {4, 17}, {5, 1}, {7, 6}}));
    EXPECT_FLOAT_EQ(fit.m, -21.0f / 26);
    EXPECT_FLOAT_EQ(fit.b, 148.0f / 13);
    c.printText("next");
  });
  s.expectRows(
      1, {
             " 17            |                   *",
             "               |",
             "               |",
             "               |",
             "               |",
             "               |",
             "               |         .",
             "               |                       .",
             " 7             |*                                   .",
             "               |                                                  .",
             "               |                                                               .",
             "               |",
             "               |           .",
             " 1             |                             *",
             "                --------------------------------------------------",
             "                2                                               7",
             "next",
         });
  EXPECT_EQ(s.colourRuns(1), "1-36 14/0, 37-80 7/0");
  EXPECT_EQ(s.colourRuns(2), "1-16 14/0, 17-80 7/0");
  EXPECT_EQ(s.colourRuns(7), "1-16 14/0, 17-26 2/0, 27-80 7/0");
  EXPECT_EQ(s.colourRuns(9), "1-17 14/0, 18-53 2/0, 54-80 7/0");
  EXPECT_EQ(s.colourRuns(11), "1-16 14/0, 17-80 2/0");
  EXPECT_EQ(s.colourRuns(12), "1-16 14/0, 17-80 7/0");
  EXPECT_EQ(s.colourRuns(13), "1-16 14/0, 17-28 2/0, 29-80 7/0");
  EXPECT_EQ(s.colourRuns(14), "1-46 14/0, 47-80 7/0");
  EXPECT_EQ(s.colourRuns(15), "1-66 14/0, 67-80 7/0");
  EXPECT_EQ(s.colourRuns(16), "1-66 14/0, 67-80 7/0");
  // The cursor ends at column 1 below the plot, in white.
  EXPECT_EQ(s.colourRuns(17), "1-80 7/0");
}

TEST(RoughPlot, AfterScrollingThePointsGoOverTheLineRows) {
  // Started on row 20, the 14 "." rows scroll the screen; the point rows
  // still land on them.
  ScreenSession s;
  s.runScreen([](ConsoleScreen& c) {
    c.moveCursor(20, 1);
    c.printText("above", Ending::LineEnd);
    fitAndPlot(c, pointsOf({{1, 2}, {2, 4}, {3, 6.5f}}));
  });
  // The 14 "." rows from row 21 scroll 11 times, the axis and the labels
  // twice more: "above" ends on row 7, the plot on rows 8-23.
  s.expectRows(7, {"above", " 6.5           |                                                *",
                   "               |                                          ."});
  s.expectRows(21, {" 2             |*.",
                    "                --------------------------------------------------",
                    "                1                                               3"});
}

float fromBits(std::uint32_t bits) {
  return std::bit_cast<float>(bits);
}

TEST(LineFitAndPlot, EachFailureRaisesItsCondition) {
  const float x11 = fromBits(0x3F8CCCCD);       // 1.1f
  const float x11below = fromBits(0x3F8CCCCC);  // the float just below 1.1f
  struct Case {
    const char* what;
    PointSet points;
    Condition condition;
  };
  const Case cases[] = {
      {"no point", pointsOf({}), Condition::Overflow},
      {"one point", pointsOf({{2, 3}}), Condition::Overflow},
      {"all x equal", pointsOf({{2, 1}, {2, 3}, {2, 5}}), Condition::Overflow},
      {"all y equal", pointsOf({{1, 2}, {2, 2}, {3, 2}}), Condition::Overflow},
      {"slope 0, y differ", pointsOf({{1, 1}, {2, 2}, {3, 1}}), Condition::DivisionByZero},
      // m = 5e-5: the first line column is about 2.9e5.
      {"line column past 16 bits", pointsOf({{0, 0}, {1, 1}, {2, 0.0001f}}), Condition::Overflow},
      // Sxx - Sx^2/n is -1.9e-8 after rounding while v is 0.58.
      {"square root of a rounded negative", pointsOf({{x11, 2}, {x11, 1}, {x11below, 0.5f}}),
       Condition::IllegalFunctionCall},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ScreenSession s;
    EXPECT_EQ(
        conditionOf([&] { s.runScreen([&](ConsoleScreen& con) { fitAndPlot(con, c.points); }); }),
        c.condition);
  }
}

}  // namespace
}  // namespace titralon::test
