// SPDX-License-Identifier: MIT
// Tests of the quadratic solver's discriminant and roots.
#include "math/quadratic_solver.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>
#include <random>
#include <string>

#include "support/screen_session.h"

namespace titralon::test {

using namespace titralon::math;
namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();

// Equal within a few units in the last place of a double; infinities and
// NaN by kind.
void expectRoot(double expected, double actual) {
  if (std::isnan(expected)) {
    EXPECT_TRUE(std::isnan(actual)) << actual;
  } else if (std::isinf(expected) || expected == 0.0) {
    EXPECT_EQ(expected, actual);
  } else {
    EXPECT_NEAR(actual, expected, 1E-15 * std::fabs(expected));
  }
}

TEST(StableRoots, EachRootAssignedToItsFormula) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    double a, b, c, d;
    double plus, minus;  // (-b + sqrt(d)) / 2a and (-b - sqrt(d)) / 2a
  };
  const Case cases[] = {
      // b < 0: the small root is the minus-sign one. Values to 25 digits.
      {1, -10000, 1, 99999996, 9999.999899999999, 1.000000010000000200000005E-04},
      // b > 0: the small root is the plus-sign one.
      {1, 10000, 1, 99999996, -1.000000010000000200000005E-04, -9999.999899999999},
      // a < 0: the plus-sign root is the smaller one.
      {-1, 2, 3, 16, -1, 3},
      // b = 0 takes the branch of a positive b.
      {1, 0, -4, 16, 2, -2},
      // b = 0 and d = 0: the double root 0, not 0 / 0.
      {3, 0, 0, 0, 0, 0},
      // a = 0: the linear root c / -b on its own side, the other infinite.
      {0, -2, 1, 4, kInf, 0.5},
      {0, 2, 1, 4, -0.5, -kInf},
      // A negative discriminant has no real root; nothing is raised.
      {1, 2, 5, -16, nan, nan},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.a) + ", " + std::to_string(c.b) + ", " + std::to_string(c.c));
    const RootPair r = stableRoots(c.a, c.b, c.c, c.d);
    expectRoot(c.plus, r.plus);
    expectRoot(c.minus, r.minus);
  }
}

TEST(StableRoots, ExactDiscriminantOfSingleCoefficients) {
  // b = 2^24 - 1: b^2 = 2^48 - 2^25 + 1 needs 49 bits, which single precision
  // does not hold.
  EXPECT_EQ(exactDiscriminant(3, 16777215, 5), 281474943156225.0 - 60.0);
  EXPECT_EQ(exactDiscriminant(1, 2, 5), -16.0);
}

TEST(StableRoot, PrintedRoots) {
  struct Case {
    float a, b, c;
    float plus, minus;  // printed
  };
  // The exact roots of the single-precision coefficients (python3 with mpmath at
  // 60 digits), rounded to single precision where the textbook value is off.
  const Case cases[] = {
      {1, -3, 2, 2, 1},
      {1, 2, 1, -1, -1},
      // 9999.9998999999990 and 1.0000000100000002E-04; textbook 10000 and 0.
      {1, -10000, 1, 10000, 1.00000001E-04f},
      // 99999.99999 and 1.0000000000100000E-05; textbook 100000 and 0.
      {1, -1E5f, 1, 100000, 1.0000000000100000E-05f},
      // -1.0000000100000002E-04 and -9999.9998999999990; textbook 0 and -10000.
      {1, 1E4f, 1, -1.00000001E-04f, -10000},
      // -1.0000010474995938E-03 (textbook -1.013279E-03) and -999.99895250150345
      // (textbook -999.998962, kept).
      {1E-3f, 1, 1E-3f, -1.0000010474995938E-03f, -999.998962f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.a) + ", " + std::to_string(c.b) + ", " + std::to_string(c.c));
    EXPECT_EQ(stableRootPlus(c.a, c.b, c.c), c.plus);
    EXPECT_EQ(stableRootMinus(c.a, c.b, c.c), c.minus);
  }
}

TEST(StableRoot, FailuresOfTheTextbookFormulaThatAreTrue) {
  // b = 2^33 and c = 0: the roots are 0 and -2^33 / 1E-30, past the range.
  EXPECT_EQ(stableRootPlus(1E-30f, 8589934592.0f, 0), 0.0f);
  EXPECT_EQ(conditionOf([] { stableRootMinus(1E-30f, 8589934592.0f, 0); }), Condition::Overflow);
  // a = 0 with no linear root either side keeps the division's conditions.
  EXPECT_EQ(conditionOf([] { stableRootPlus(0, -2, 1); }), Condition::DivisionByZero);
  EXPECT_EQ(conditionOf([] { stableRootMinus(0, 0, 0); }), Condition::Overflow);
}

// --- A seeded sweep of coefficients over thirty orders of magnitude ---------

// p(x) = a*x^2 + b*x + c in long double.
long double evaluate(long double a, long double b, long double c, long double x) {
  return (a * x + b) * x + c;
}

// The root of p between lo and hi, where p(lo) has the sign opposite to that
// of p at hi, by bisection in long double to the last bit.
long double bisect(long double a, long double b, long double c, long double lo, long double hi,
                   bool positiveAtHi) {
  for (;;) {
    const long double mid = lo + (hi - lo) / 2;
    if (mid == lo || mid == hi) return mid;
    const long double p = evaluate(a, b, c, mid);
    if (p == 0) return mid;
    ((p > 0) == positiveAtHi ? hi : lo) = mid;
  }
}

// The two real roots (D > 0, a != 0) found independently of the formulas:
// they lie either side of the vertex -b / 2a, where p has the sign of -a, and
// within 2 max(|b/a|, sqrt|c/a|) of 0, beyond which p has the sign of a.
struct ReferenceRoots {
  long double plus, minus;
};
ReferenceRoots referenceRoots(float a, float b, float c) {
  const long double la = a, lb = b, lc = c;
  const long double vertex = -lb / (2 * la);
  const long double bound =
      4 * std::fmax(std::fabs(lb / la), std::sqrt(std::fabs(lc / la))) + std::fabs(vertex);
  const long double right = bisect(la, lb, lc, vertex, bound, a > 0);
  // Towards -bound p has the sign of a as well: bisect(lo, hi) with lo = -bound.
  const long double left = bisect(la, lb, lc, -bound, vertex, a < 0);
  // For a > 0 the plus-sign root is the larger one; for a < 0 the smaller one.
  return a > 0 ? ReferenceRoots{right, left} : ReferenceRoots{left, right};
}

// The textbook formula as single precision computes it: the discriminant and
// its root each stored in single precision.
float textbookRoot(float a, float b, float c, double sign) {
  const float d = static_cast<float>(static_cast<double>(b) * b - 4.0 * a * c);
  const float root = std::sqrt(d);
  return static_cast<float>((-static_cast<double>(b) + sign * root) / (2.0 * a));
}

TEST(StableRoot, SweepEveryRootRightToItsPrintedDigits) {
  std::mt19937_64 random(20240516);
  std::uniform_real_distribution<double> exponent(-15.0, 15.0);
  std::bernoulli_distribution negative(0.5);
  const auto coefficient = [&] {
    const double magnitude = std::pow(10.0, exponent(random));
    return static_cast<float>(negative(random) ? -magnitude : magnitude);
  };
  int kept = 0, corrected = 0;
  for (int i = 0; i < 20000; ++i) {
    const float a = coefficient(), b = coefficient(), c = coefficient();
    if (static_cast<double>(b) * b - 4.0 * a * c <= 0.0) continue;  // complex pairs
    const ReferenceRoots reference = referenceRoots(a, b, c);
    const struct {
      const char* name;
      float printed;
      long double reference;
      float textbook;
    } roots[] = {
        {"plus", stableRootPlus(a, b, c), reference.plus, textbookRoot(a, b, c, 1.0)},
        {"minus", stableRootMinus(a, b, c), reference.minus, textbookRoot(a, b, c, -1.0)},
    };
    for (const auto& r : roots) {
      SCOPED_TRACE(::testing::Message() << r.name << " root of " << a << ", " << b << ", " << c);
      const long double error = std::fabs(r.printed - r.reference);
      ASSERT_LE(error, 0.01L * std::fabs(r.reference));
      if (printsTheSame(r.textbook, static_cast<double>(r.reference))) {
        EXPECT_EQ(r.printed, r.textbook);  // a result that was right stays digit for digit
        ++kept;
      } else {
        EXPECT_LE(error, 1E-6L * std::fabs(r.reference));  // rounded to single once
        ++corrected;
      }
    }
  }
  // The sweep meets both kinds of root.
  EXPECT_GT(kept, 1000);
  EXPECT_GT(corrected, 1000);
}

}  // namespace
}  // namespace titralon::test
