// SPDX-License-Identifier: MIT
// Sweeps over realistic inputs of every result with an accurate form: each
// printed text is that of the exact result (mpmath, rounded once to single
// precision), and no condition is raised where the result exists. Each sweep
// also counts how many inputs print the single-precision formulas' own values
// and how many print an accurate value.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <iostream>
#include <optional>
#include <string>

#include "equilibrium/weak_acid_strong_base.h"
#include "equilibrium/weak_acid_weak_base.h"
#include "math/least_squares_line.h"
#include "math/quadratic_equation.h"
#include "math/quadratic_solver.h"
#include "points/line_fit.h"
#include "printed_digits_references.h"
#include "shell/condition.h"
#include "shell/formula_or_accurate.h"
#include "shell/number_format.h"

namespace titralon::test {
namespace {

using references::kNone;

// How many inputs print only the formulas' own values, and how many print at
// least one accurate value.
struct Tally {
  // The text is only pointed to, not copied, so it must outlive the tally; the string literals
  // passed below do.
  const char* item;
  int formulas = 0;
  int accurate = 0;
  // The conditional picks which counter to increment, so each call adds one to exactly one of the
  // two.
  void count(bool allFormulas) { ++(allFormulas ? formulas : accurate); }
  // Printing from the destructor gives the totals even when an ASSERT returns from the test early;
  // they then cover only the inputs counted so far.
  ~Tally() {
    std::cout << "[ digits   ] " << item << ": " << formulas << " inputs print the single-precision"
              << " values, " << accurate << " the accurate ones\n";
  }
};

// The formula's own value, or nothing where it raises a condition.
std::optional<float> formulaValue(const std::function<float()>& f) {
  try {
    return f();
  } catch (const ConditionError&) {
    // An empty result compares unequal to every float, so a formula that raises a condition counts
    // as "accurate" in the callers' comparisons. Other exception types pass through.
    return std::nullopt;
  }
}

// Whether the printed value shows the exact result's digits: those of the
// float nearest it, or its own 7 digits.
void expectDigits(float printed, double reference, const std::string& what) {
  // A fatal assertion returns from this helper only; the calling sweep goes on with its next
  // check.
  ASSERT_NE(reference, kNone) << what << ": no reference";
  const std::string text = formatNumber(printed);
  // Two texts are accepted because rounding to float first and then to seven digits can end in a
  // different last digit than rounding the double once.
  if (text == formatSevenDigits(reference)) return;
  EXPECT_EQ(text, formatNumber(static_cast<float>(reference))) << what;
}

std::string describe(std::initializer_list<float> values) {
  std::string s;
  // Each value is followed by a comma, the last one too: 1, 2 and 3 are joined as three numbers
  // with a trailing comma.
  for (float v : values) s += formatNumber(v) + ",";
  return s;
}

TEST(PrintedDigits, QuadraticEquationSweep) {
  Tally tally{"item 18 (quadratic equation)"};
  for (const auto& r : references::kQuadratics) {
    const std::string what = describe({r.a, r.b, r.c});
    // Plain names: some compilers cannot yet capture a structured binding.
    const math::Coefficients scaled = math::scaledCoefficients(r.a, r.b, r.c);
    // All calls below take the scaled coefficients, while the expected roots belong to the row as
    // given, so scaling must leave the roots unchanged. Failure messages show the unscaled values.
    const float a = scaled.a, b = scaled.b, c = scaled.c;
    try {
      if (r.complex) {
        // A negative discriminant is needed before its negation goes under the square root below.
        // Failing here ends the whole sweep, not just this row.
        ASSERT_LT(math::discriminant(a, b, c), 0.0f) << what;
        expectDigits(math::complexRealPart(a, b), r.first, what + " real part");
        const float imaginary = math::complexImaginaryPart(a, b, c);
        expectDigits(imaginary, r.second, what + " imaginary part");
        const float d = math::discriminant(a, b, c);
        // The comparison value is worked out in double and rounded to float once: a discriminant
        // of -16 with a = 1 gives 4 / 2 = 2. Only the imaginary part decides the count.
        tally.count(imaginary ==
                    static_cast<float>(std::sqrt(-static_cast<double>(d)) / (2.0 * a)));
        // For a complex row, first and second hold the real and imaginary parts, so the real-root
        // checks must not run on them.
        continue;
      }
      const float plus = math::stableRootPlus(a, b, c);
      const float minus = math::stableRootMinus(a, b, c);
      expectDigits(plus, r.first, what + " first root");
      expectDigits(minus, r.second, what + " second root");
      // Equality is on the floats, not on their printed text, and both roots must match for the
      // row to count as the formulas' own.
      tally.count(formulaValue([&] { return math::rootPlus(a, b, c); }) == plus &&
                  formulaValue([&] { return math::rootMinus(a, b, c); }) == minus);
    } catch (const ConditionError& e) {
      // The failure is recorded and the loop moves on. Such a row enters neither counter, since
      // counting is the last step of the try block.
      ADD_FAILURE() << what << ": condition " << e.number();
    }
  }
}

TEST(PrintedDigits, WeakAcidStrongBaseSweep) {
  Tally tally{"item 10 (weak acid and strong base)"};
  for (const auto& r : references::kStrongBases) {
    const std::string what = describe({r.ka, r.acid, r.hydroxide});
    const equilibrium::StrongBaseValues v{r.ka, r.acid, r.hydroxide, 0.0f};
    try {
      const auto q = equilibrium::strongBaseQuadratic(v);
      const float a = q.a, b = q.b, c = q.c;
      const equilibrium::AnionRoot plus = equilibrium::anionRootPlus(v);
      const equilibrium::AnionRoot minus = equilibrium::anionRootMinus(v);
      // The ratio takes the whole root object, not just its printed float, and is checked against
      // a reference of its own.
      const float plusRatio = equilibrium::anionRatio(v, plus);
      const float minusRatio = equilibrium::anionRatio(v, minus);
      expectDigits(plus.printed, r.plus, what + " first root");
      expectDigits(plusRatio, r.plusRatio, what + " first ratio");
      expectDigits(minus.printed, r.minus, what + " second root");
      expectDigits(minusRatio, r.minusRatio, what + " second ratio");
      const auto textbookPlus = formulaValue([&] { return math::rootPlus(a, b, c); });
      const auto textbookMinus = formulaValue([&] { return math::rootMinus(a, b, c); });
      // The return type is spelled out because the two return statements have different types,
      // which deduction would reject. A root that raised a condition yields no ratio.
      const auto ratioOf = [&](const std::optional<float>& x) -> std::optional<float> {
        if (!x) return std::nullopt;
        return formulaValue([&] { return equilibrium::anionToAcidRatio(*x, r.acid); });
      };
      tally.count(textbookPlus == plus.printed && textbookMinus == minus.printed &&
                  ratioOf(textbookPlus) == plusRatio && ratioOf(textbookMinus) == minusRatio);
    } catch (const ConditionError& e) {
      ADD_FAILURE() << what << ": condition " << e.number();
    }
  }
}

TEST(PrintedDigits, WeakAcidWeakBaseSweep) {
  Tally tally{"item 11 (weak acid and weak base)"};
  for (const auto& r : references::kWeakBases) {
    const std::string what = describe({r.ka, r.kb, r.acid, r.base});
    const equilibrium::WeakBaseValues v{r.ka, r.kb, r.acid, r.base, 0.0f};
    try {
      const auto q = equilibrium::weakBaseQuadratic(v);
      const float a = q.a, b = q.b, c = q.c;
      // The minus root comes first here, unlike in the strong-base sweep, and the messages number
      // the roots accordingly.
      const float minus = equilibrium::weakBaseRootMinus(v);
      const float plus = equilibrium::weakBaseRootPlus(v);
      expectDigits(minus, r.minus, what + " first root");
      expectDigits(plus, r.plus, what + " second root");
      tally.count(formulaValue([&] { return math::rootMinus(a, b, c); }) == minus &&
                  formulaValue([&] { return math::rootPlus(a, b, c); }) == plus);
    } catch (const ConditionError& e) {
      ADD_FAILURE() << what << ": condition " << e.number();
    }
  }
}

TEST(PrintedDigits, LineFitSweep) {
  // Destructors run in reverse order of declaration, so the evaluations line is printed first and
  // the item 15 line last.
  Tally item15{"item 15 (rate constants: the line, m and b)"};
  Tally item17{"item 17 (enzyme kinetics: the line, m and b)"};
  Tally item19{"item 19 (least-squares line: the line, m and b)"};
  Tally sigma15{"item 15 (sigma of the slope)"};
  Tally sigma17{"item 17 (sigma of the slope)"};
  Tally sigma19{"item 19 (sigma of the slope)"};
  Tally evaluations{"item 19 (least-squares line: the \"When x=\" and \"When y=\" values)"};
  for (const auto& r : references::kFits) {
    points::PointSet set;
    int i = 0;
    std::string what = "item " + std::to_string(r.item) + ":";
    for (const auto& [x, y] : r.points) {
      // Incrementing before storing puts the first point at index 1; after the loop i equals the
      // number of points.
      ++i;
      set.x[i] = x;
      set.y[i] = y;
      what += " (" + formatNumber(x) + "," + formatNumber(y) + ")";
    }
    set.count = static_cast<float>(i);
    try {
      const points::FitResult result = points::leastSquaresFit(set);
      // The line is optional and is dereferenced next, so a missing one must stop the test here.
      ASSERT_TRUE(result.line) << what;
      const points::LineFit& fit = *result.line;
      expectDigits(fit.m, r.m, what + " slope");
      expectDigits(fit.b, r.b, what + " intercept");
      expectDigits(fit.sigma, r.sigma, what + " sigma");
      std::optional<points::LineFit> textbook;
      // This inner try keeps a condition in the textbook fit from reaching the outer handler,
      // which would report a failure. The fit just stays empty and counts as accurate.
      try {
        textbook = points::textbookLeastSquaresFit(set);
      } catch (const ConditionError&) {
      }
      // Slope and intercept are judged together; sigma has its own tally, so one row can fall on
      // different sides in the two.
      const bool formulas = textbook && textbook->m == fit.m && textbook->b == fit.b;
      (r.item == 15 ? item15 : r.item == 17 ? item17 : item19).count(formulas);
      (r.item == 15   ? sigma15
       : r.item == 17 ? sigma17
                      : sigma19)
          .count(textbook && textbook->sigma == fit.sigma);
      // Only item 19 rows go on to the evaluation checks.
      if (r.item != 19) continue;
      const float y = math::yAt(fit, r.x0);
      expectDigits(y, r.yAtX0, what + " y at x=" + formatNumber(r.x0));
      // The expected y is formed in double and rounded once: m = 2, b = 1 and x = 3 give 7.
      bool evaluationFormulas =
          y == formulaValue(
                   [&] { return static_cast<float>(static_cast<double>(fit.m) * r.x0 + fit.b); });
      // A row without an x reference is judged on y alone.
      if (r.xAtY0 != kNone) {
        const std::optional<float> x = math::xAt(fit, r.y0);
        ASSERT_TRUE(x) << what;
        expectDigits(*x, r.xAtY0, what + " x at y=" + formatNumber(r.y0));
        // The inverse step, with the same numbers: (7 - 1) / 2 = 3. The row counts as the
        // formulas' own only if y matched too.
        evaluationFormulas =
            evaluationFormulas && *x == formulaValue([&] {
              return static_cast<float>((static_cast<double>(r.y0) - fit.b) / fit.m);
            });
      }
      evaluations.count(evaluationFormulas);
    } catch (const ConditionError& e) {
      ADD_FAILURE() << what << ": condition " << e.number();
    }
  }
}

}  // namespace
}  // namespace titralon::test
