// SPDX-License-Identifier: MIT
// Tests of the rule that picks a formula's value or the accurate one.
#include "shell/formula_or_accurate.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "support/screen_session.h"

namespace titralon::test {
namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();

TEST(FormulaOrAccurate, KeepsTheFormulaWhereItPrintsTheSameDigits) {
  const auto value = [](float v) { return [v] { return v; }; };
  struct Case {
    float formula;
    double accurate;
    float printed;
  };
  const Case cases[] = {
      // The same seven digits: the formula's value, bit for bit, even where
      // it is not the float nearest the accurate value.
      {1.00000012f, 1.0, 1.00000012f},
      {1.921718f, 1.9217181, 1.921718f},
      {1.000001f, 1.0, 1.0f},            // prints 1.000001 where 1 is right
      {1.921718f, 1.906071, 1.906071f},  // within 1 %, but three digits wrong
      {-2.0f, 2.5, 2.5f},                // the wrong sign
      {0.0f, 1E-4, 1E-4f},               // a root lost to cancellation
      {0.0f, 0.0, 0.0f},                 // exact
      {1E-7f, 0.0, 0.0f},                // an accurate 0 needs a 0
      {7.0f, kInf, 7.0f},                // no accurate value: the formula's stands
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.formula) + " against " + std::to_string(c.accurate));
    EXPECT_EQ(formulaOrAccurate(value(c.formula), c.accurate), c.printed);
  }
}

TEST(FormulaOrAccurate, ConditionsOfTheFormulaAndOfTheAccurateValue) {
  const auto divideByZero = [] { return toSingle(checkedDivide(1.0, 0.0)); };
  const auto zeroOverZero = [] { return toSingle(checkedDivide(0.0, 0.0)); };
  // A formula that fails gives way to a finite accurate value...
  EXPECT_EQ(formulaOrAccurate(divideByZero, 0.25), 0.25f);
  EXPECT_EQ(formulaOrAccurate(zeroOverZero, -0.05), -0.05f);
  // ...but keeps its own condition where there is none.
  EXPECT_EQ(conditionOf([&] { formulaOrAccurate(divideByZero, kInf); }), Condition::DivisionByZero);
  EXPECT_EQ(conditionOf([&] { formulaOrAccurate(zeroOverZero, std::nan("")); }),
            Condition::Overflow);
  // An accurate value past the single-precision range overflows when it is printed.
  EXPECT_EQ(conditionOf([] { formulaOrAccurate([] { return 1.0f; }, 1E39); }), Condition::Overflow);
}

}  // namespace
}  // namespace titralon::test
