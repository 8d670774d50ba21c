// SPDX-License-Identifier: MIT
// Tests of the thermodynamic-parameters calculator and screen.
#include "equilibrium/thermodynamic_parameters.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "equilibrium/screens.h"
#include "shell/condition.h"
#include "support/screen_helpers.h"
#include "support/screen_session.h"

// Item 12 is run from the menu with the choice (row 9), then one typed line
// (row 10).
namespace titralon::test {

using namespace titralon::equilibrium;
namespace {

// Expected values computed once with python3 and mpmath (200 bits): the
// arguments and the constant 1.988 rounded to single precision, each formula
// evaluated exactly and the result rounded once to single precision
// (mp.workprec(24)), written as the shortest decimal that reads back as that
// single. Temperatures are in kelvin, energies in cal.
TEST(ThermodynamicFormulas, VantHoff) {
  struct Case {
    float k1, k2, t1, t2, enthalpy;
  };
  const Case enthalpies[] = {
      {10.0f, 1.0f, 298.16f, 323.16f, -17642.457f}, {2.0f, 5.0f, 283.16f, 313.16f, 5384.2676f},
      {0.5f, 0.25f, 350.0f, 300.0f, 2893.751f},     {1e-5f, 3e-4f, 298.16f, 373.16f, 10030.705f},
      {3.0f, 3.0f, 298.16f, 323.16f, 0.0f},  // equal constants: no enthalpy
  };
  for (const Case& c : enthalpies) {
    SCOPED_TRACE(c.k1);
    EXPECT_EQ(vantHoffEnthalpy(c.k1, c.k2, c.t1, c.t2), c.enthalpy);
  }
  struct EntropyCase {
    float k1, t1, enthalpy, entropy;
  };
  const EntropyCase entropies[] = {
      {10.0f, 298.16f, -17642.46f, -54.59358f},
      {2.0f, 283.16f, 5384.268f, 20.392908f},
      {1.0f, 300.0f, 1000.0f, 3.3333333f},
      {1e-5f, 298.16f, 25000.0f, 60.9599f},
  };
  for (const EntropyCase& c : entropies) {
    SCOPED_TRACE(c.k1);
    EXPECT_EQ(vantHoffEntropy(c.k1, c.t1, c.enthalpy), c.entropy);
  }
}

TEST(ThermodynamicFormulas, FreeEnergyAndConstants) {
  struct Case {
    float (*formula)(float, float);
    float a, t, expected;
  };
  const Case cases[] = {
      {freeEnergyFromConstant, 0.25f, 310.16f, 854.78644f},
      {freeEnergyFromConstant, 10.0f, 298.16f, -1364.8391f},
      {freeEnergyFromConstant, 1e-5f, 298.16f, 6824.196f},
      {freeEnergyFromConstant, 123456.0f, 273.16f, -6366.43f},
      {freeEnergyFromConstant, 1.0f, 298.16f, 0.0f},
      {constantFromFreeEnergy, -5000.0f, 298.16f, 4607.1826f},
      {constantFromFreeEnergy, 1500.0f, 310.16f, 0.0877992f},
      {constantFromFreeEnergy, 12000.0f, 350.0f, 3.2360255e-08f},
      {constantFromFreeEnergy, 0.0f, 298.16f, 1.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.a);
    EXPECT_EQ(c.formula(c.a, c.t), c.expected);
  }
  struct HsCase {
    float enthalpy, entropy, t, constant;
  };
  const HsCase fromHs[] = {
      {-10000.0f, -20.0f, 298.16f, 907.21704f},
      {-3000.0f, 4.5f, 310.16f, 1247.6129f},
      {20000.0f, 10.0f, 400.0f, 1.8267562e-09f},
      {0.0f, 0.0f, 298.16f, 1.0f},
  };
  for (const HsCase& c : fromHs) {
    SCOPED_TRACE(c.enthalpy);
    EXPECT_EQ(constantFromEnthalpyEntropy(c.enthalpy, c.entropy, c.t), c.constant);
  }
}

TEST(ThermodynamicFormulas, ChoiceRoundsHalvesToEven) {
  using enum ThermodynamicChoice;
  struct Case {
    float typed;
    ThermodynamicChoice choice;
  };
  const Case cases[] = {
      {0.0f, EnthalpyAndEntropy},     {-0.5f, EnthalpyAndEntropy},
      {1.0f, EnthalpyAndEntropy},     {1.5f, FreeEnergyFromConstant},
      {2.5f, FreeEnergyFromConstant}, {3.0f, ConstantFromEnthalpyAndEntropy},
      {3.5f, ConstantFromFreeEnergy}, {4.5f, ConstantFromFreeEnergy},
      {5.0f, EnthalpyAndEntropy},     {255.0f, EnthalpyAndEntropy},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    EXPECT_EQ(thermodynamicChoiceOf(c.typed), c.choice);
  }
  EXPECT_EQ(conditionOf([] { thermodynamicChoiceOf(-1.0f); }), Condition::IllegalFunctionCall);
  EXPECT_EQ(conditionOf([] { thermodynamicChoiceOf(255.5f); }), Condition::IllegalFunctionCall);
  // Beyond the 16-bit range: the prompt's wrong answer, no condition.
  EXPECT_EQ(thermodynamicChoiceOf(40000.0f), EnthalpyAndEntropy);
  EXPECT_EQ(thermodynamicChoiceOf(-1E+30f), EnthalpyAndEntropy);
}

TEST(ThermodynamicParameters, ChoicesAndColours) {
  MenuRun s{12, typed("1", "10,1,25,50")};
  s.expectRows(1, {"", "", "", "",
                   "To calculate dH and dS from equilibrium constants at 2 temperatures, enter '1'",
                   "To calculate dG~ from an equilibrium constant enter '2'",
                   "To calculate an equilibrium constant  from dH and dS values enter '3'",
                   "To calculate an equilibrium constant from dG enter '4'", "? 1"});
  EXPECT_EQ(s.colourRuns(5), "1-80 9/0");
  EXPECT_EQ(s.colourRuns(9), "1-80 9/0");              // the choice is typed in light blue
  EXPECT_EQ(s.colourRuns(10), "1-29 7/0, 30-80 9/0");  // the values in white
  EXPECT_EQ(s.colourRuns(11), "1-23 2/0, 24-80 9/0");  // results in green
  EXPECT_EQ(s.colourRuns(14), "1-55 7/1, 56-80 9/0");  // the prompt, white on blue
}

TEST(ThermodynamicParameters, WorkedExamples) {
  struct Case {
    const char* choice;
    const char* line;
    std::vector<std::string> rows;  // from the input row on
  };
  const Case cases[] = {
      {"1",
       "10,1,25,50",
       {"K1,K2,T1,T2(deg C):10,1,25,50", "delta H= -17.64246 kcal", "delta S= -54.59357 cal/deg",
        "", kContinuePrompt}},
      // The value of dG starts the next print zone; no unit on this line.
      {"3",
       "-10,-20,25",
       {"dH(kcal), dS(cal/deg), T1(deg C):-10,-20,25", "K= 907.217    dG=-4.0368 ", "",
        kContinuePrompt}},
      {"3", "0,0,25", {"dH(kcal), dS(cal/deg), T1(deg C):0,0,25", "K= 1          dG= 0 "}},
      {"4", "-5,25", {"dG(kcal), T(deg C):-5,25", "K= 4607.183 ", "", kContinuePrompt}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    MenuRun s{12, typed(c.choice, c.line)};
    s.expectRows(10, c.rows);
  }
}

TEST(ThermodynamicParameters, EachOptionAtAnotherTemperature) {
  // Computed once with python3 (mpmath, 60 digits): typed numbers and the
  // constants 273.16, 1.988, 1000 and .001 rounded to single precision, each
  // formula evaluated exactly and rounded to single precision where the value
  // is stored (the temperatures in kelvin, the energies in cal, the values
  // printed), printed to 7 significant digits. dH = 5384.268 cal, so dS takes
  // the rounded dH.
  struct Case {
    const char* choice;
    const char* line;
    std::vector<std::string> rows;  // from row 11
  };
  const Case cases[] = {
      {"1", "2,5,10,40", {"delta H=  5.384268 kcal", "delta S=  20.39291 cal/deg"}},
      {"2", ".25,37", {"delta G=  .8547865 kcal"}},
      {"3", "-3,4.5,37", {"K= 1247.613   dG=-4.39572 "}},  // dG= at column 15
      {"4", "1.5,37", {"K= .0877992 "}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    MenuRun s{12, typed(c.choice, c.line)};
    s.expectRows(11, c.rows);
  }
}

TEST(ThermodynamicParameters, ChoiceRoundsToTheNearestOption) {
  struct Case {
    const char* choice;
    const char* prompt;
  };
  const Case cases[] = {
      {"", "K1,K2,T1,T2(deg C):"},
      {"0", "K1,K2,T1,T2(deg C):"},
      {"5", "K1,K2,T1,T2(deg C):"},
      {"255", "K1,K2,T1,T2(deg C):"},
      {"1.5", "K, T(deg. C):"},
      {"2.5", "K, T(deg. C):"},
      {"3", "dH(kcal), dS(cal/deg), T1(deg C):"},
      {"3.5", "dG(kcal), T(deg C):"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.choice);
    ScreenSession s{std::string("12\r") + c.choice + "\r"};
    s.run();
    EXPECT_EQ(s.row(10), padRow(c.prompt));
  }
}

TEST(ThermodynamicParameters, ChoiceOutOfRange) {
  for (const char* choice : {"-1", "256"}) {
    SCOPED_TRACE(choice);
    ScreenSession s{std::string("12\r") + choice + "\r"};
    EXPECT_FALSE(s.run());
    EXPECT_EQ(s.row(10), padRow("Illegal function call (e.g. log(-1). Check your data."));
  }
  // 40000 is the wrong answer: the default calculation, 1.
  ScreenSession s{"12\r40000\r"};
  EXPECT_FALSE(s.run());
  EXPECT_EQ(s.row(10), padRow("K1,K2,T1,T2(deg C):"));
}

TEST(ThermodynamicParameters, Failures) {
  struct Case {
    const char* choice;
    const char* line;
    std::string row11;
    std::string row12;
  };
  const std::string overflow =
      "A number is beyond the range this calculation can hold. Check your data.";
  const std::string pressKey = "Press any key to continue";
  const Case cases[] = {
      // T1 = T2 with K1 different from K2.
      {"1", "10,1,25,25", "Division by zero. Check your data.", pressKey},
      {"1", "10,0,25,50", "Division by zero. Check your data.", pressKey},
      // K1 = K2 = 0: zero over zero.
      {"1", "0,0,25,50", "Errorr number 6 ", overflow},
      {"1", "0,1,25,50", "Illegal function call (e.g. log(-1). Check your data.", pressKey},
      {"2", "-1,25", "Illegal function call (e.g. log(-1). Check your data.", pressKey},
      // A temperature of -273.16 deg C.
      {"4", "-5,-273.16", "Division by zero. Check your data.", pressKey},
      {"3", "-10,0,-273.16", "Division by zero. Check your data.", pressKey},
      // K = e^89.4 = 7.1E+38 and e^1688: they exist, but not in single precision.
      {"4", "-53,25", "K is larger than this program can hold (3.4E+38).", pressKey},
      {"4", "-1000,25", "K is larger than this program can hold (3.4E+38).", pressKey},
      {"3", "-60,0,25", "K is larger than this program can hold (3.4E+38).", pressKey},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    MenuRun s{12, typed(c.choice, c.line)};
    EXPECT_FALSE(s.ended);  // the message, and after a key the menu
    EXPECT_EQ(s.row(11), padRow(c.row11));
    EXPECT_EQ(s.row(12), padRow(c.row12));
  }
}

TEST(ThermodynamicParameters, BothCsRepeat) {
  for (const char* key : {"c", "C"}) {
    SCOPED_TRACE(key);
    ScreenSession s{std::string("2\r10,25\r") + key};
    EXPECT_FALSE(s.runScreen(thermodynamicParametersScreen));
    EXPECT_EQ(s.row(9), padRow("? "));
    EXPECT_EQ(s.row(10), padRow(""));
    EXPECT_EQ(s.colourRuns(13), "1-80 9/0");  // cleared in black again
  }
  ScreenSession s{"2\r10,25\rm"};
  EXPECT_TRUE(s.runScreen(thermodynamicParametersScreen));
}

}  // namespace
}  // namespace titralon::test
