// SPDX-License-Identifier: MIT
// Tests of the line fit and its character plot.
#include "points/line_fit.h"

#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <iostream>
#include <map>
#include <numbers>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "points/line_fit_screen.h"
#include "shell/checked.h"
#include "shell/formula_or_accurate.h"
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

// The fitted line of points through which a line goes.
LineFit lineOf(const PointSet& p) {
  const FitResult result = leastSquaresFit(p);
  EXPECT_TRUE(result.line.has_value());
  return result.line.value_or(LineFit{});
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
  return {static_cast<float>(m),
          static_cast<float>(b),
          static_cast<float>(std::sqrt(ssr / (n - 1) / sxx)),
          {}};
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
    const LineFit fit = lineOf(pointsOf(set));
    const LineFit ref = centredReference(set);
    EXPECT_FLOAT_EQ(fit.m, ref.m);
    EXPECT_NEAR(fit.b, ref.b, 1e-6 * (1 + std::fabs(ref.b)));
    // The textbook v = Syy - b*Sy - m*Sxy cancels, so its sigma is good to
    // about 1e-5 here; within 1 % it is the one printed.
    EXPECT_NEAR(fit.sigma, ref.sigma, 1e-4 * ref.sigma);
  }
}

TEST(LeastSquaresFit, DivisorIsNMinusOneAndAPerfectLineHasSigmaZero) {
  // (0,0), (1,1), (2,1): residuals -1/6, 1/3, -1/6, so v = (1/6) / 2 and
  // sigma = sqrt(1/12 / 2) = 0.2041241...; with n - 2 it would be 0.2886751.
  const LineFit fit = lineOf(pointsOf({{0, 0}, {1, 1}, {2, 1}}));
  EXPECT_EQ(fit.m, 0.5f);
  EXPECT_FLOAT_EQ(fit.b, 1.0f / 6);
  EXPECT_FLOAT_EQ(fit.sigma, 0.20412415f);

  const LineFit line = lineOf(pointsOf({{1, 2}, {2, 4}, {3, 6}}));
  EXPECT_EQ(line.m, 2.0f);
  EXPECT_EQ(line.b, 0.0f);
  EXPECT_EQ(line.sigma, 0.0f);

  // Two points: the line through both, v with divisor 1.
  const LineFit two = lineOf(pointsOf({{1, 3}, {3, 7}}));
  EXPECT_EQ(two.m, 2.0f);
  EXPECT_EQ(two.b, 1.0f);
  EXPECT_EQ(two.sigma, 0.0f);
}

TEST(LeastSquaresFit, ACountOfTwoAndAHalfUsesTwoPointsAndNOfTwoAndAHalf) {
  // Slot 3 is outside the set and must not count.
  const PointSet p = pointsOf({{1, 1}, {2, 3}, {3, 100}}, 2.5f);
  const LineFit fit = lineOf(p);
  // The sums over points 1 and 2, with n = 2.5, in long double.
  const long double n = 2.5L, sx = 3, sy = 4, sxy = 7, sxx = 5, syy = 10;
  const long double m = (n * sxy - sx * sy) / (n * sxx - sx * sx);
  const long double b = (sy - m * sx) / n;
  const long double v = (syy - b * sy - m * sxy) / (n - 1);
  EXPECT_FLOAT_EQ(fit.m, static_cast<float>(m));
  EXPECT_FLOAT_EQ(fit.b, static_cast<float>(b));
  const long double sigma = std::sqrt(v) / std::sqrt(sxx - sx * sx / n);
  EXPECT_FLOAT_EQ(fit.sigma, static_cast<float>(sigma));
  // The accurate form of the same formulas agrees for a count that is not whole.
  const AccurateLineFit accurate = accurateLeastSquaresFit(p);
  EXPECT_NEAR(accurate.m, m, 1e-15);
  EXPECT_NEAR(accurate.b, b, 1e-15);
  EXPECT_NEAR(accurate.sigma, sigma, 1e-15);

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
    const std::optional<LineFit> fit = fitAndPlot(c, pointsOf({{2, 7}, {4, 17}, {5, 1}, {7, 6}}));
    ASSERT_TRUE(fit);
    EXPECT_FLOAT_EQ(fit->m, -21.0f / 26);
    EXPECT_FLOAT_EQ(fit->b, 148.0f / 13);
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

// The textbook fit, then the plot's arithmetic as the formulas alone give it
// (rows from ybot - ytop, the line's columns from m), raising what they raise.
void textbookFitAndPlot(const PointSet& p) {
  const LineFit t = textbookLeastSquaresFit(p);
  const RoughPlotFrame f = placePoints(p);
  for (int i = 1; i <= f.points; ++i)
    checkedDivide(static_cast<double>(f.ybot) - f.ys[i], static_cast<double>(f.ybot) - f.ytop);
  for (int r = 1; r <= kPlotRows; ++r) {
    const float yr = toSingle(f.ytop - r * (static_cast<double>(f.ytop) - f.ybot) / kPlotRows);
    const double x = checkedDivide(static_cast<double>(yr) - t.b, t.m);
    const float offset =
        toSingle(checkedDivide(x - f.xmin, static_cast<double>(f.xmax) - f.xmin) * kPlotWidth);
    toInt16(static_cast<double>(offset) + kPlotOrigin);
  }
}

// Data far from the origin beside their spread, and data whose good fit
// cancels the textbook v. The expected values are the exact least-squares
// line of the single-precision inputs (Python fractions on the stored values,
// sigma's square roots by mpmath at 50 digits); the inputs are written with
// nine digits, which give the same single-precision values.
TEST(LeastSquaresFit, DataFarFromTheOriginGetTheAccurateLine) {
  struct Case {
    const char* what;
    std::vector<std::pair<float, float>> points;
    double m, b, sigma;
  };
  const Case cases[] = {
      {"x = 1000000 ... 1000009",
       {{1000000, 0.0299999993f},
        {1000001, 2.45000005f},
        {1000002, 5.01999998f},
        {1000003, 7.53999996f},
        {1000004, 9.98999977f},
        {1000005, 12.4399996f},
        {1000006, 15.0500002f},
        {1000007, 17.5f},
        {1000008, 19.9699993f},
        {1000009, 22.5100002f}},
       2.4990302879814849,
       -2499030.2836178734,
       0.0041067461938865802},
      {"x = 1000000.0 ... 1000000.9 as stored, y on a line",
       {{1000000, 3},
        {1000000.12f, 5},
        {1000000.19f, 7},
        {1000000.31f, 9},
        {1000000.38f, 11},
        {1000000.5f, 13},
        {1000000.62f, 15},
        {1000000.69f, 17},
        {1000000.81f, 19},
        {1000000.88f, 21}},
       20.233463035019455,
       -20233460.140077821,
       0.4085088391186413},
      {"x = 1000.0 ... 1000.9",
       {{1000, 5.03000021f},
        {1000.09998f, 5.44999981f},
        {1000.20001f, 6.01999998f},
        {1000.29999f, 6.53999996f},
        {1000.40002f, 6.98999977f},
        {1000.5f, 7.44000006f},
        {1000.59998f, 8.05000019f},
        {1000.70001f, 8.5f},
        {1000.79999f, 8.97000027f},
        {1000.90002f, 9.51000023f}},
       4.9902297366993051,
       -4985.2253400331361,
       0.041062916762965699},
      {"x = 2.000 ... 2.004",
       {{2, 10.0299997f},
        {2.00099993f, 12.9499998f},
        {2.00200009f, 16.0200005f},
        {2.00300002f, 19.0400009f},
        {2.00399995f, 21.9899998f}},
       3001.0036665416541,
       -5992.0033345551022,
       11.476882145307436},
      {"thermocouple in kelvin",
       {{273.149994f, 0.00100000005f},
        {283.149994f, 0.407999992f},
        {293.149994f, 0.819999993f},
        {303.149994f, 1.23199999f},
        {313.149994f, 1.63900006f},
        {323.149994f, 2.05100012f},
        {333.149994f, 2.45799994f},
        {343.149994f, 2.86999989f}},
       0.040991665953853434,
       -11.196706615328469,
       2.22719929595006e-5},
      {"Arrhenius, ln k against 1/T",
       {{0.00335401646f, -1.1592232f},
        {0.00324517279f, -0.423726678f},
        {0.00314317155f, 0.352390796f},
        {0.00304738688f, 1.06364357f},
        {0.00295726745f, 1.66401196f},
        {0.00287232525f, 2.28701901f}},
       -7187.7377906639848,
       22.935841990227979,
       57.275901251399183},
      {"Eyring, ln(k/T) against 1/T",
       {{0.00335401646f, 1.50478673f},
        {0.00324517279f, 2.50211525f},
        {0.00314317155f, 3.52360535f},
        {0.00304738688f, 4.46527576f},
        {0.00295726745f, 5.28243351f},
        {0.00287232525f, 6.10977602f}},
       -9593.318558324355,
       33.668209370013794,
       57.276194193763828},
      {"first order, hours in seconds",
       {{3600, 0.100099996f},
        {7200, 0.1998f},
        {10800, 0.300150007f},
        {14400, 0.400000006f},
        {18000, 0.499750018f},
        {21600, 0.600600004f}},
       2.7795238863854181e-5,
       -0.00015333791573842367,
       1.8761890858954575e-8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const PointSet p = pointsOf(c.points);
    std::optional<LineFit> textbook;
    conditionOf([&] { textbook = textbookLeastSquaresFit(p); });
    const LineFit fit = lineOf(p);
    const struct {
      const char* name;
      float printed;
      std::optional<float> textbook;
      double reference;
    } values[] = {
        {"m", fit.m, textbook ? std::optional(textbook->m) : std::nullopt, c.m},
        {"b", fit.b, textbook ? std::optional(textbook->b) : std::nullopt, c.b},
        {"sigma", fit.sigma, textbook ? std::optional(textbook->sigma) : std::nullopt, c.sigma},
    };
    // m and b are kept or replaced together, sigma on its own.
    const auto kept = [](const auto& v) {
      return v.textbook && printsTheSame(*v.textbook, v.reference);
    };
    const bool lineKept = kept(values[0]) && kept(values[1]);
    const bool keep[] = {lineKept, lineKept, kept(values[2])};
    int corrected = 0;
    for (int i = 0; i < 3; ++i) {
      const auto& v = values[i];
      SCOPED_TRACE(v.name);
      if (keep[i]) {
        EXPECT_EQ(v.printed, *v.textbook);  // the same printed digits: the textbook value stays
      } else {
        EXPECT_NEAR(v.printed, v.reference, 1e-6 * std::fabs(v.reference));
        ++corrected;
      }
    }
    // Each of these sets shows the fault: at least one textbook value is wrong.
    EXPECT_GT(corrected, 0);
  }
}

// The textbook intercept 18485802 is within 1 % of 18507923.47 while its
// slope 487.77 is 1.8 % off 478.96 (exact fit by Python fractions): the
// accurate slope beside the textbook intercept would put the line 22,000 below
// points that rise 22,000, so both are the accurate ones.
TEST(LeastSquaresFit, TheSlopeAndTheInterceptAreReplacedTogether) {
  const PointSet p =
      pointsOf({{2488.09302f, 19699692}, {2509.7561f, 19709862}, {2533.9873f, 19721666}});
  const LineFit textbook = textbookLeastSquaresFit(p);
  EXPECT_EQ(textbook.m, 487.770874f);
  EXPECT_EQ(textbook.b, 18485802.0f);
  const LineFit fit = lineOf(p);
  EXPECT_EQ(fit.m, static_cast<float>(478.96016014806567));
  EXPECT_EQ(fit.b, static_cast<float>(18507923.473099593));
  EXPECT_NEAR(fit.sigma, 3.5935224384346795, 1e-6);
}

TEST(LeastSquaresFit, NoLineThroughFewerThanTwoPointsOrAnUprightRow) {
  struct Case {
    const char* what;
    PointSet points;
    NoLine why;
  };
  const Case cases[] = {
      {"no point", pointsOf({}), NoLine::TooFewPoints},
      {"a count below zero", pointsOf({{1, 2}, {3, 4}}, -1), NoLine::TooFewPoints},
      {"one point", pointsOf({{2, 3}}), NoLine::TooFewPoints},
      {"one point and a half", pointsOf({{2, 3}, {4, 5}}, 1.5f), NoLine::TooFewPoints},
      {"all x equal", pointsOf({{2, 1}, {2, 3}, {2, 5}}), NoLine::AllXEqual},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const FitResult result = leastSquaresFit(c.points);
    EXPECT_FALSE(result.line.has_value());
    EXPECT_EQ(result.noLine, c.why);
  }
}

// Data whose line exists but whose textbook fit or plot raised a condition.
// Expected values: the exact line of the stored values (Python fractions).
TEST(LineFitAndPlot, DataThatRaisedAConditionNowFitAndPlot) {
  const float x11 = fromBits(0x3F8CCCCD);       // 1.1f
  const float x11below = fromBits(0x3F8CCCCC);  // the float just below 1.1f
  struct Case {
    const char* what;
    PointSet points;
    Condition textbook;  // what the textbook fit and plot raised
    float m, b;
  };
  const Case cases[] = {
      {"all y equal", pointsOf({{1, 2}, {2, 2}, {3, 2}}), Condition::Overflow, 0, 2},
      {"slope 0, y differ", pointsOf({{1, 1}, {2, 2}, {3, 1}}), Condition::DivisionByZero, 0,
       4.0f / 3},
      // m = 5e-5: the first line column is about 2.9e5, too far to be written.
      {"line column past 16 bits", pointsOf({{0, 0}, {1, 1}, {2, 0.0001f}}), Condition::Overflow,
       4.9999998736893758e-5f, 0.3333166666670877f},
      // Sxx - Sx^2/n was -1.9e-8 after rounding; the line is exact: m = 2^23.
      {"square root of a rounded negative", pointsOf({{x11, 2}, {x11, 1}, {x11below, 0.5f}}),
       Condition::IllegalFunctionCall, 8388608, -9227467.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(conditionOf([&] { textbookFitAndPlot(c.points); }), c.textbook);
    std::optional<LineFit> fit;
    ScreenSession s;
    EXPECT_EQ(conditionOf([&] {
                s.runScreen([&](ConsoleScreen& con) { fit = fitAndPlot(con, c.points); });
              }),
              std::nullopt);
    ASSERT_TRUE(fit);
    EXPECT_NEAR(fit->m, c.m, 0.01 * std::fabs(c.m));
    EXPECT_NEAR(fit->b, c.b, 0.01 * std::fabs(c.b));
    EXPECT_GE(fit->sigma, 0.0f);
  }
}

// Level data: the line y = b has no column on any row, so no "." is drawn.
// All y equal put every point on row 14 (the row of ybot), each with its "*"
// at (x - xmin) / (xmax - xmin) * 48 + 17: columns 17, 29, 53 and 65 for
// x = 1, 2, 4, 5. With y 1, 2, 1 the two points of y 1 share row 14 and only
// the first of the sorted order is drawn, as on any row.
TEST(RoughPlot, LevelDataDrawTheirPointsAndNoLine) {
  const std::string empty = "               |";
  const std::string axis = "                --------------------------------------------------";
  struct Case {
    const char* what;
    std::vector<std::pair<float, float>> points;
    std::string top, bottom, labels;
    std::string topColours, bottomColours;
  };
  const Case cases[] = {
      {"all y equal",
       {{1, 2}, {2, 2}, {4, 2}, {5, 2}},
       empty,
       " 2             |*           *                       *           *",
       "                1                                               5",
       "1-16 14/0, 17-80 7/0",
       "1-65 14/0, 66-80 7/0"},
      {"no trend",
       {{1, 1}, {2, 2}, {3, 1}},
       " 2             |                        *",
       " 1             |*",
       "                1                                               3",
       "1-41 14/0, 42-80 7/0",
       "1-17 14/0, 18-80 7/0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ScreenSession s;
    std::optional<LineFit> fit;
    ASSERT_TRUE(s.runScreen([&](ConsoleScreen& con) {
      fit = fitAndPlot(con, pointsOf(c.points));
      con.printText("next");
    }));
    ASSERT_TRUE(fit);
    EXPECT_EQ(fit->m, 0.0f);
    std::vector<std::string> rows{c.top};
    for (int r = 2; r <= 13; ++r) rows.push_back(empty);
    rows.insert(rows.end(), {c.bottom, axis, c.labels, "next"});
    s.expectRows(1, rows);
    EXPECT_EQ(s.colourRuns(1), c.topColours);
    for (int r = 2; r <= 13; ++r) EXPECT_EQ(s.colourRuns(r), "1-16 14/0, 17-80 7/0") << r;
    EXPECT_EQ(s.colourRuns(14), c.bottomColours);
  }
}

TEST(LineFitAndPlot, NoLineShowsWhyAndPlotsNothing) {
  struct Case {
    const char* what;
    PointSet points;
    std::string message;
  };
  const Case cases[] = {
      {"all x equal", pointsOf({{2, 1}, {2, 3}}), "All x values are equal: no line can be drawn."},
      {"one point", pointsOf({{2, 1}}), "Fewer than two points: no line can be drawn."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ScreenSession s{" "};
    std::optional<LineFit> fit = LineFit{};
    ASSERT_TRUE(s.runScreen([&](ConsoleScreen& con) {
      con.printText("above", Ending::LineEnd);
      fit = fitAndPlot(con, c.points);
    }));
    EXPECT_FALSE(fit);
    s.expectRows(1, {"above", c.message, "Press any key to continue", ""});
    EXPECT_EQ(s.colourRuns(2), "1-" + std::to_string(c.message.size()) + " 28/0, " +
                                   std::to_string(c.message.size() + 1) + "-80 7/0");
  }
}

// --- A seeded sweep of realistic data sets -----------------------------------
//
// 10,000 data sets as laboratories measure them: calibration lines with a
// blank's offset, Arrhenius and Eyring plots (1/T in kelvin), temperatures in
// kelvin, first-order kinetics against clock times, Lineweaver-Burk plots and
// series far from the origin beside their spread, each with the noise of its
// measurement, stored in single precision. Each is fitted by the textbook
// formulas with the plot's arithmetic as the formulas give it (before), and by
// leastSquaresFit and the plot as drawn (after), against a reference computed
// independently: the raw sums and the residuals in double-double arithmetic
// (about 106 bits, with error-free sums and products), which cancel harmlessly
// at that precision; on the first 400 sets it agrees with the exact rational
// fit of the stored values (Python fractions, mpmath for the square roots) to
// 3E-16. A set counts as off when m, b or sigma is more than 1 %
// from the reference or the line misses the reference line by more than 1 % of
// its rise across the points, and apart when a condition is raised. The figures are
// printed; after, none may be off and none may raise a condition.
namespace sweep {

// Uniform in [0, 1) and normal, from the engine's bits alone, so that every
// standard library draws the same sets.
class Draw {
 public:
  explicit Draw(std::uint64_t seed) : engine_(seed) {}
  double uniform() { return static_cast<double>(engine_() >> 11) * 0x1p-53; }
  double uniform(double lo, double hi) { return lo + (hi - lo) * uniform(); }
  double logUniform(double lo, double hi) { return std::exp(uniform(std::log(lo), std::log(hi))); }
  int integer(int lo, int hi) { return lo + static_cast<int>(uniform() * (hi - lo + 1)); }
  double normal() {  // Box-Muller
    const double u = 1.0 - uniform();
    return std::sqrt(-2.0 * std::log(u)) * std::cos(2.0 * std::numbers::pi * uniform());
  }

 private:
  std::mt19937_64 engine_;
};

struct DataSet {
  const char* family;
  std::vector<std::pair<float, float>> points;
};

DataSet draw(Draw& d) {
  constexpr double kGas = 8.314462618;  // J/(mol K)
  std::vector<std::pair<double, double>> xy;
  const char* family = nullptr;
  const int kind = d.integer(0, 6);
  switch (kind) {
    case 0: {  // calibration: signal = blank + sensitivity * concentration
      family = "calibration";
      const int n = d.integer(3, 12);
      const double top = d.logUniform(1e-3, 1e3), slope = d.logUniform(1e-3, 1e4);
      const double blank = d.logUniform(1e-3, 1e2) * slope * top, noise = d.logUniform(1e-4, 3e-2);
      for (int i = 0; i < n; ++i) {
        const double c = top * (i + d.uniform(0, 0.2)) / n;
        xy.emplace_back(c, blank + slope * c + noise * slope * top * d.normal());
      }
      break;
    }
    case 1:    // Arrhenius: ln k against 1/T
    case 2: {  // Eyring: ln(k/T) against 1/T
      const bool eyring = kind == 2;
      family = eyring ? "Eyring" : "Arrhenius";
      const int n = d.integer(4, 10);
      const double t0 = d.uniform(250, 400), span = d.uniform(5, 80);
      const double lnA = d.uniform(5, 35), ea = d.uniform(2e4, 1.5e5),
                   noise = d.logUniform(2e-3, 0.1);
      for (int i = 0; i < n; ++i) {
        const double t = static_cast<float>(t0 + span * i / (n - 1));
        const double lnk = lnA - ea / (kGas * t) + noise * d.normal();
        xy.emplace_back(1.0 / t, eyring ? lnk - std::log(t) : lnk);
      }
      break;
    }
    case 3: {  // a reading against the temperature in kelvin
      family = "kelvin";
      const int n = d.integer(3, 15);
      const double t0 = 273.15 + d.uniform(-50, 500), step = d.logUniform(0.1, 20);
      const double slope = d.logUniform(1e-5, 10) * (d.uniform() < 0.5 ? -1 : 1);
      const double noise = d.logUniform(1e-4, 1e-2) * std::fabs(slope) * step * n;
      for (int i = 0; i < n; ++i) {
        const double t = t0 + step * i;
        xy.emplace_back(t, d.uniform(-1, 1) + slope * (t - t0) + noise * d.normal());
      }
      break;
    }
    case 4: {  // first order against clock times: seconds since midnight or since a start
      family = "clock times";
      const int n = d.integer(3, 20);
      const double start = d.uniform(0, 86400) * (d.uniform() < 0.5 ? 1 : 30);
      const double step = d.logUniform(1, 3600), k = d.logUniform(0.05, 3) / (step * n);
      const double noise = d.logUniform(1e-4, 2e-2);
      for (int i = 0; i < n; ++i) {
        const double x = 1.0 - std::exp(-k * step * i) * (1.0 + noise * d.normal());
        xy.emplace_back(start + step * i, std::log(1.0 / (1.0 - std::fmin(x, 0.999))));
      }
      break;
    }
    case 5: {  // Lineweaver-Burk: 1/Vo against 1/[S]
      family = "Lineweaver-Burk";
      const int n = d.integer(4, 10);
      const double km = d.logUniform(1e-6, 1e-1), vmax = d.logUniform(1e-3, 1e3);
      const double noise = d.logUniform(1e-3, 5e-2);
      for (int i = 0; i < n; ++i) {
        const double s = km * d.logUniform(0.2, 10);
        const double vo = vmax * s / (km + s) * (1.0 + noise * d.normal());
        xy.emplace_back(1.0 / s, 1.0 / vo);
      }
      break;
    }
    case 6: {  // far from the origin: an offset of up to a million spreads
      family = "offset";
      const int n = d.integer(3, 25);
      const double spread = d.logUniform(1e-3, 1e3), offset = spread * d.logUniform(1, 1e6);
      const double slope = d.logUniform(1e-3, 1e3), noise = d.logUniform(1e-4, 1e-1);
      const double yOffset = d.uniform() < 0.5 ? 0 : slope * spread * d.logUniform(1, 1e5);
      for (int i = 0; i < n; ++i) {
        const double u = spread * (i + d.uniform(-0.3, 0.3)) / n;
        xy.emplace_back(offset + u, yOffset + slope * u + noise * slope * spread * d.normal());
      }
      break;
    }
  }
  DataSet set{family, {}};
  for (auto [x, y] : xy) set.points.emplace_back(static_cast<float>(x), static_cast<float>(y));
  return set;
}

// Double-double numbers: hi + lo with |lo| <= ulp(hi) / 2.
struct DD {
  double hi = 0, lo = 0;
};
DD twoSum(double a, double b) {
  const double s = a + b, v = s - a;
  return {s, (a - (s - v)) + (b - v)};
}
DD normalised(double hi, double lo) {
  const double s = hi + lo;
  return {s, lo - (s - hi)};
}
DD operator+(DD a, DD b) {
  const DD s = twoSum(a.hi, b.hi);
  return normalised(s.hi, s.lo + a.lo + b.lo);
}
DD operator-(DD a) {
  return {-a.hi, -a.lo};
}
DD operator-(DD a, DD b) {
  return a + -b;
}
DD operator*(DD a, DD b) {
  const double p = a.hi * b.hi;
  return normalised(p, std::fma(a.hi, b.hi, -p) + a.hi * b.lo + a.lo * b.hi);
}
DD operator/(DD a, DD b) {
  const double q1 = a.hi / b.hi;
  const DD r = a - b * DD{q1};
  const double q2 = r.hi / b.hi;
  const DD r2 = r - b * DD{q2};
  return normalised(q1, q2) + DD{r2.hi / b.hi};
}

AccurateLineFit reference(const std::vector<std::pair<float, float>>& xy) {
  const DD n{static_cast<double>(xy.size())};
  DD sx, sy, sxy, sxx;
  for (auto [x, y] : xy) {
    sx = sx + DD{x};
    sy = sy + DD{y};
    sxy = sxy + DD{x} * DD{y};
    sxx = sxx + DD{x} * DD{x};
  }
  const DD spread = n * sxx - sx * sx;
  const DD m = (n * sxy - sx * sy) / spread;
  const DD b = (sy - m * sx) / n;
  DD ssr;
  for (auto [x, y] : xy) {
    const DD r = DD{y} - m * DD{x} - b;
    ssr = ssr + r * r;
  }
  const double v = (ssr / (n - DD{1})).hi;
  return {m.hi, b.hi, std::sqrt(v) / std::sqrt((spread / n).hi), {}};
}

bool within(double value, double reference) {
  return std::fabs(value - reference) <= 0.01 * std::fabs(reference);
}

// Whether a line's m and b are each within 1 % and the line itself within 1 %
// of the reference line's rise across the points (plus what storing m and b
// in single precision alone costs) at the smallest and the largest x: an
// intercept within 1 % beside the wrong slope misses points far from x = 0.
bool lineWithin(float m, float b, const AccurateLineFit& ref,
                const std::vector<std::pair<float, float>>& xy) {
  if (!within(m, ref.m) || !within(b, ref.b)) return false;
  double lo = xy[0].first, hi = lo;
  for (auto [x, y] : xy) lo = std::fmin(lo, x), hi = std::fmax(hi, x);
  for (double x : {lo, hi}) {
    const double storing = (std::fabs(x * ref.m) + std::fabs(ref.b)) * 0x1p-23;
    const double allowed = 0.01 * std::fabs(ref.m) * (hi - lo) + storing;
    if (std::fabs((static_cast<double>(m) * x + b) - (ref.m * x + ref.b)) > allowed) return false;
  }
  return true;
}

}  // namespace sweep

TEST(LeastSquaresFit, SweepOfRealisticDataSets) {
  sweep::Draw d(20261225);
  constexpr int kSets = 10000;
  int beforeOff = 0, beforeLineOff = 0, beforeCondition = 0, afterOff = 0, afterCondition = 0;
  std::map<std::string, std::array<int, 3>> byFamily;  // sets, before off or raised, after
  for (int k = 0; k < kSets; ++k) {
    const sweep::DataSet set = sweep::draw(d);
    const PointSet p = pointsOf(set.points);
    const AccurateLineFit ref = sweep::reference(set.points);
    SCOPED_TRACE(::testing::Message() << "set " << k << " (" << set.family << ")");
    ++byFamily[set.family][0];

    std::optional<LineFit> textbook;
    if (conditionOf([&] {
          textbookFitAndPlot(p);
          textbook = textbookLeastSquaresFit(p);
        })) {
      ++beforeCondition;
      ++byFamily[set.family][1];
    } else if (const bool line = sweep::lineWithin(textbook->m, textbook->b, ref, set.points);
               !line || !sweep::within(textbook->sigma, ref.sigma)) {
      ++beforeOff;
      if (!line) ++beforeLineOff;
      ++byFamily[set.family][1];
    }

    std::optional<LineFit> fit;
    ScreenSession s;
    if (conditionOf([&] { s.runScreen([&](ConsoleScreen& c) { fit = fitAndPlot(c, p); }); }) ||
        !fit) {
      ++afterCondition;
      ++byFamily[set.family][2];
      ADD_FAILURE() << "raised a condition or found no line";
      continue;
    }
    // Textbook values that print the reference's digits are printed digit
    // for digit (the slope and the intercept together).
    if (textbook && printsTheSame(textbook->m, ref.m) && printsTheSame(textbook->b, ref.b)) {
      EXPECT_EQ(fit->m, textbook->m);
      EXPECT_EQ(fit->b, textbook->b);
    }
    if (textbook && printsTheSame(textbook->sigma, ref.sigma))
      EXPECT_EQ(fit->sigma, textbook->sigma);
    if (!sweep::lineWithin(fit->m, fit->b, ref, set.points) ||
        !sweep::within(fit->sigma, ref.sigma)) {
      ++afterOff;
      ++byFamily[set.family][2];
      ADD_FAILURE() << "more than 1 % off: m " << fit->m << " for " << ref.m << ", b " << fit->b
                    << " for " << ref.b << ", sigma " << fit->sigma << " for " << ref.sigma;
    }
  }
  std::cout << "Of " << kSets << " realistic data sets, before: " << beforeOff
            << " more than 1 % off (" << beforeLineOff << " of them in the line, the others in"
            << " sigma alone) and " << beforeCondition
            << " raising a condition; after: " << afterOff << " and " << afterCondition << ".\n";
  for (const auto& [family, counts] : byFamily)
    std::cout << "  " << family << ": " << counts[0] << " sets, " << counts[1] << " before, "
              << counts[2] << " after\n";
  EXPECT_EQ(afterOff + afterCondition, 0);
  // The sweep meets the fault it is about.
  EXPECT_GT(beforeOff + beforeCondition, kSets / 20);
}

}  // namespace
}  // namespace titralon::test
