// SPDX-License-Identifier: MIT
// Tests of the activation-parameters calculator and screen.
#include "kinetics/activation_parameters.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "chemistry/thermochemistry.h"
#include "kinetics/rate_constants.h"
#include "kinetics/screens.h"
#include "support/screen_helpers.h"
#include "support/screen_session.h"

namespace titralon::test {

using namespace titralon::kinetics;
namespace {

const std::vector<std::string> kMenu = {
    "To calculate dH~ & dS~ from 2 rate constants enter '1'",
    "To calculate dG~ from one rate constant enter '2'",
    "To calculate a rate constant from a dG~ value enter '3'",
    "To calculate a rate constant from dH~ & dS~ enter '4'",
};

// The expected colour string for a row whose first length columns are in one colour and the rest,
// to column 80, in 7. runs(3, 9) gives "1-3 9/0, 4-80 7/0". The length must be 1 to 79: 0 would
// give "1-0" and 80 would give "81-80".
std::string runs(std::size_t length, int colour) {
  return "1-" + std::to_string(length) + " " + std::to_string(colour) + "/0, " +
         std::to_string(length + 1) + "-80 7/0";
}

// Whole screens for inputs whose results, computed once in 50-digit decimals
// with the constants as stored in single precision (273.16, 1.988,
// 2.08358E+10, .001, 1000 rounded to floats), print the same seven digits as
// the single-precision computation.
TEST(ActivationParametersScreen, EachCalculation) {
  struct Case {
    const char* keys;
    // The order matters to the colour checks: the choice, the prompt with its input, the results,
    // then the continue prompt and an empty row as the last two.
    std::vector<std::string> rows;  // from row 14, the typed choice
    int resultColour;
  };
  // The results can be checked against each other. In the first case dG is taken at T1, 308.16 K:
  // 12.05841 + 308.16 x .01811889 = 17.64193. In the last, 14.3 + 310.16 x .0062 = 16.22299.
  const Case cases[] = {
      {"1\r2,1,35,25\r",
       {"? 1", "k1,k2,T1,T2(deg C):2,1,35,25", "delta H~=  12.05841 kcal",
        "delta S~= -18.11889 cal/deg", "dG~= 17.64193  kcal", "", kContinuePrompt, ""},
       2},
      {"2\r.001,25\r",
       {"? 2", "k1,T1( deg C):.001,25", "delta G~=  21.55526 kcal", "", kContinuePrompt, ""},
       4},
      {"3\r21,40\r",
       {"? 3", "dG~(kcal),T1 (deg C):21,40", "", "k1= 1.462647E-02 ",
        "(if k1 is a first order rate constant, t(1/2)= 47.3899 )", "", kContinuePrompt, ""},
       4},
      {"4\r14.3,-6.2,37\r",
       {"? 4", "dH~(kcal), dS~(cal/deg), T(deg C) :14.3,-6.2,37", "", "dG= 16.22299  kcal", "",
        "k1= 24.20469 ", "(if k1 is a first order rate constant, t(1/2)= .0286369 )", "",
        kContinuePrompt, ""},
       4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    ScreenSession s{c.keys};
    // The keys run out at the continue prompt, so the screen is never left and the result is
    // false.
    EXPECT_FALSE(s.runScreen(activationParametersScreen));
    s.expectRows(9, {""});
    s.expectRows(10, kMenu);
    s.expectRows(14, c.rows);
    EXPECT_EQ(s.colourRuns(10), runs(kMenu[0].size(), 9));
    EXPECT_EQ(s.colourRuns(14), runs(3, 9));
    // The prompt and what is typed after it in red.
    EXPECT_EQ(s.colourRuns(15), runs(c.rows[1].size(), 4));
    // Starts after the choice and the prompt, and stops before the last two rows. Blank rows are
    // skipped because runs can't describe a length of 0.
    for (std::size_t i = 2; i + 2 < c.rows.size(); ++i) {
      if (c.rows[i].empty()) continue;
      SCOPED_TRACE(c.rows[i]);
      EXPECT_EQ(s.colourRuns(14 + static_cast<int>(i)), runs(c.rows[i].size(), c.resultColour));
    }
    // The continue prompt is in the plain colour. With the 8 rows of the first case it is on row
    // 14 + 8 - 2 = 20.
    EXPECT_EQ(s.colourRuns(14 + static_cast<int>(c.rows.size()) - 2), "1-80 7/0");
  }
}

TEST(ActivationParametersScreen, TheChoiceRoundsToItsCalculation) {
  struct Case {
    const char* typed;
    const char* prompt;
  };
  // Halves go to the even number: 2.5 gives calculation 2, but 3.5 gives 4. An empty choice, 0 and
  // 5 all end up in calculation 1.
  const Case cases[] = {
      {"0", "k1,k2,T1,T2(deg C):"},
      {"5", "k1,k2,T1,T2(deg C):"},
      {"1.4", "k1,k2,T1,T2(deg C):"},
      {"", "k1,k2,T1,T2(deg C):"},
      {"2.5", "k1,T1( deg C):"},
      {"3", "dG~(kcal),T1 (deg C):"},
      {"3.5", "dH~(kcal), dS~(cal/deg), T(deg C) :"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    // Only the choice is typed, so the session stops at the prompt, which is enough to tell the
    // calculations apart.
    ScreenSession s{std::string(c.typed) + "\r"};
    s.runScreen(activationParametersScreen);
    s.expectRows(14, {std::string("? ") + c.typed, c.prompt});
  }
  // A negative choice is refused. This goes through the main menu with run(), so the error message
  // appears on the screen.
  ScreenSession refused{"16\r-1\r"};
  EXPECT_FALSE(refused.run());
  refused.expectRows(15, {"Illegal function call (e.g. log(-1). Check your data."});
}

TEST(ActivationParametersScreen, OnlyLowerCaseCRepeats) {
  ScreenSession again{"2\r.001,25\rc"};
  EXPECT_FALSE(again.runScreen(activationParametersScreen));
  again.expectRows(10, kMenu);
  // The second showing waits for a new choice, with the earlier input gone from row 15.
  again.expectRows(14, {"? ", ""});
  ScreenSession back{"2\r.001,25\rC"};
  EXPECT_TRUE(back.runScreen(activationParametersScreen));
}

TEST(ActivationFormulas, EdgeCasesAgainstLongDouble) {
  // The float literals are widened, so the reference starts from the same stored constants and
  // differs only in the precision of the arithmetic.
  const long double r = 1.988f, factor = 2.08358e10f;
  const float t1 = chemistry::toKelvin(35), t2 = chemistry::toKelvin(25);
  EXPECT_EQ(t1, 308.16f);
  // k1 = k2: dH from ln(T2/T1) alone.
  const long double dH = std::log(static_cast<long double>(t2) / t1) /
                         (t1 - static_cast<long double>(t2)) * r * t1 * t2;
  EXPECT_FLOAT_EQ(activationEnthalpy(3, 3, t1, t2), static_cast<float>(dH));
  // dG = 0: k1 = 2.08358E+10 * T1.
  EXPECT_FLOAT_EQ(rateFromFreeEnergy(0, t1), static_cast<float>(factor * t1));
  // dG from k1 and back.
  const float dG = freeEnergyFromRate(0.5f, t1);
  EXPECT_FLOAT_EQ(dG, static_cast<float>((std::log(factor * t1) - std::log(0.5L)) * r * t1));
  // dG is about 18490, where neighbouring floats are about .002 apart. Divided by r x T1, about
  // 613, that moves k1 by millionths, so the check needs a tolerance.
  EXPECT_NEAR(rateFromFreeEnergy(dG, t1), 0.5f, 1e-5f);
}

TEST(ActivationFormulas, FailuresRaiseTheirConditions) {
  const float t = chemistry::toKelvin(25);
  const float zeroKelvin = chemistry::toKelvin(-273.16f);
  EXPECT_EQ(zeroKelvin, 0.0f);
  struct Case {
    const char* what;
    std::optional<Condition> condition;
  };
  // Each calculation runs while this table is built. The exponent for a dG of 100000 either way is
  // about 100000 / (1.988 x 298.16) = 169: the rate overflows single precision for the negative
  // one, and drops to 0 for the positive one, so the half-life divides by zero.
  const Case cases[] = {
      {"T1 = T2, k1 = k2: 0/0", conditionOf([&] { activationEnthalpy(2, 2, t, t); })},
      {"T1 = T2, k1 != k2", conditionOf([&] { activationEnthalpy(2, 1, t, t); })},
      {"k1 = 0", conditionOf([&] { activationEnthalpy(0, 1, t, chemistry::toKelvin(35)); })},
      {"negative ratio",
       conditionOf([&] { activationEnthalpy(-2, 1, t, chemistry::toKelvin(35)); })},
      {"0 K in calculation 1", conditionOf([&] { activationEnthalpy(2, 1, zeroKelvin, t); })},
      {"0 K in calculation 2", conditionOf([&] { freeEnergyFromRate(1, zeroKelvin); })},
      {"0 K in the rate part", conditionOf([&] { rateFromFreeEnergy(20000, zeroKelvin); })},
      {"large negative dG", conditionOf([&] { rateFromFreeEnergy(-100000, t); })},
      {"k1 of 0: half-life", conditionOf([&] { halfLife(rateFromFreeEnergy(100000, t)); })},
  };
  // Matched to the cases by position, so a case added or moved there needs the same change here.
  const std::optional<Condition> expected[] = {
      Condition::Overflow,
      Condition::DivisionByZero,
      Condition::IllegalFunctionCall,
      Condition::IllegalFunctionCall,
      Condition::DivisionByZero,
      Condition::IllegalFunctionCall,
      Condition::DivisionByZero,
      Condition::Overflow,
      Condition::DivisionByZero,
  };
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(cases[i].what);
    EXPECT_EQ(cases[i].condition, expected[i]);
  }
}

}  // namespace
}  // namespace titralon::test
