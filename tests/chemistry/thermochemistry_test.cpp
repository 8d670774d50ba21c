// SPDX-License-Identifier: MIT
// Tests of the kelvin, kcal and free-energy conversions.
#include "chemistry/thermochemistry.h"

#include <gtest/gtest.h>

#include "shell/condition.h"
#include "support/screen_session.h"

namespace titralon::test {

using namespace titralon::chemistry;
namespace {

// Expected values computed once with python3 and mpmath (200 bits): each
// typed value and the constants 273.16, 1.988 and .001 rounded to single
// precision, the formula evaluated exactly and the result rounded once to
// single precision (mp.workprec(24)), written as the shortest decimal that
// reads back as that single.

TEST(Thermochemistry, KelvinAndKilocalories) {
  struct Case {
    float (*convert)(float);
    float value;
    float expected;
  };
  const Case cases[] = {
      {toKelvin, 25.0f, 298.16f},
      {toKelvin, -40.0f, 233.16f},
      {toKelvin, 37.5f, 310.66f},
      {toKelvin, 0.1f, 273.26f},
      {toKelvin, 1000.0f, 1273.16f},
      {toKelvin, -273.16f, 0.0f},  // the zero of the kelvin scale is exactly 0
      {toKilocalories, 5384.268f, 5.3842683f},
      {toKilocalories, -4036.8f, -4.0368004f},
      {toKilocalories, 1.0f, 0.001f},
      {toKilocalories, -17642.46f, -17.642462f},
      {toKilocalories, 123456.7f, 123.45671f},
      {toCalories, -10.0f, -10000.0f},
      {toCalories, 0.0877f, 87.700005f},
      {toCalories, 1.5f, 1500.0f},
      {toCalories, 3.3333f, 3333.3f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(c.convert(c.value), c.expected);
  }
}

TEST(Thermochemistry, FreeEnergy) {
  struct Case {
    float enthalpy, entropy, t, expected;
  };
  const Case cases[] = {
      {-10000.0f, -20.0f, 298.16f, -4036.7998f},
      {-3000.0f, 4.5f, 310.16f, -4395.72f},
      {12345.6f, -7.25f, 350.5f, 14886.725f},
      {5000.0f, 20.0f, 250.0f, 0.0f},
      {0.0f, 0.0f, 298.16f, 0.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.enthalpy);
    EXPECT_EQ(freeEnergy(c.enthalpy, c.entropy, c.t), c.expected);
  }
}

TEST(Thermochemistry, ResultsBeyondSinglePrecisionOverflow) {
  EXPECT_EQ(conditionOf([] { toCalories(1e36f); }), Condition::Overflow);
  EXPECT_EQ(conditionOf([] { freeEnergy(0.0f, -1e30f, 1e30f); }), Condition::Overflow);
  EXPECT_EQ(conditionOf([] { toKelvin(25.0f); }), std::nullopt);
}

}  // namespace
}  // namespace titralon::test
